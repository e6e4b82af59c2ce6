#include "launcher/WindowCaption.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char* kKeeperName = "nautilex-caption-keeper";

// Puts the blank back whenever the toolkit may have written its own title: when
// the caption changes and when the window system's window is made or shown.
class TCaptionKeeper : public QObject {
 public:
  explicit TCaptionKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(kKeeperName);
    window->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WindowTitleChange:
      case QEvent::WinIdChange:
      case QEvent::Show:
        Apply();
        break;
      default:
        break;
    }
    return false;
  }

  void Apply() {
    if (window_->windowTitle().isEmpty() && window_->windowHandle())
      window_->windowHandle()->setTitle(" ");
  }

 private:
  QWidget* window_;
};

}  // namespace

void KeepCaptionAsGiven(QWidget* window) {
  if (window->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly)) return;
  (new TCaptionKeeper(window))->Apply();
}
