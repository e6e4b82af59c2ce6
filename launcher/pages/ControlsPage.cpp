#include "launcher/pages/ControlsPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "common/settings/RegUty.h"

namespace {

const QColor kConflict(255, 190, 190);
const QColor kWaiting(255, 240, 170);

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The keys whose Qt code is the character itself, US punctuation with and without Shift.
const std::map<int, int>& CharacterKeys() {
  static const std::map<int, int> keys = {
      {';', nx::VK_OEM_1},
      {':', nx::VK_OEM_1},
      {'=', nx::VK_OEM_PLUS},
      {'+', nx::VK_OEM_PLUS},
      {',', nx::VK_OEM_COMMA},
      {'<', nx::VK_OEM_COMMA},
      {'-', nx::VK_OEM_MINUS},
      {'_', nx::VK_OEM_MINUS},
      {'.', nx::VK_OEM_PERIOD},
      {'>', nx::VK_OEM_PERIOD},
      {'/', nx::VK_OEM_2},
      {'?', nx::VK_OEM_2},
      {'`', nx::VK_OEM_3},
      {'~', nx::VK_OEM_3},
      {'[', nx::VK_OEM_4},
      {'{', nx::VK_OEM_4},
      {'\\', nx::VK_OEM_5},
      {'|', nx::VK_OEM_5},
      {']', nx::VK_OEM_6},
      {'}', nx::VK_OEM_6},
      {'\'', nx::VK_OEM_7},
      {'"', nx::VK_OEM_7},
      {'!', '1'},
      {'@', '2'},
      {'#', '3'},
      {'$', '4'},
      {'%', '5'},
      {'^', '6'},
      {'&', '7'},
      {'*', '8'},
      {'(', '9'},
      {')', '0'},
  };
  return keys;
}

}  // namespace

int TControlsPage::VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers & Qt::KeypadModifier;
  if (keypad) {
    // The keypad's own keys; its digits are the NumLock-on codes, its arrows and
    // editing keys (NumLock off) the keys printed on them, as in the battle.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return nx::VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Plus:
        return nx::VK_ADD;
      case Qt::Key_Minus:
        return nx::VK_SUBTRACT;
      case Qt::Key_Asterisk:
        return nx::VK_MULTIPLY;
      case Qt::Key_Slash:
        return nx::VK_DIVIDE;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return nx::VK_DECIMAL;
      case Qt::Key_Clear:
        return nx::VK_CLEAR;
      default:
        break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return nx::VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return nx::VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return nx::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return nx::VK_RETURN;
    case Qt::Key_Shift:
      return nx::VK_SHIFT;
    case Qt::Key_Control:
      return nx::VK_CONTROL;
    case Qt::Key_Alt:
      return nx::VK_MENU;
    case Qt::Key_Pause:
      return nx::VK_PAUSE;
    case Qt::Key_CapsLock:
      return nx::VK_CAPITAL;
    case Qt::Key_Escape:
      return nx::VK_ESCAPE;
    case Qt::Key_Space:
      return nx::VK_SPACE;
    case Qt::Key_PageUp:
      return nx::VK_PRIOR;
    case Qt::Key_PageDown:
      return nx::VK_NEXT;
    case Qt::Key_End:
      return nx::VK_END;
    case Qt::Key_Home:
      return nx::VK_HOME;
    case Qt::Key_Left:
      return nx::VK_LEFT;
    case Qt::Key_Up:
      return nx::VK_UP;
    case Qt::Key_Right:
      return nx::VK_RIGHT;
    case Qt::Key_Down:
      return nx::VK_DOWN;
    case Qt::Key_Insert:
      return nx::VK_INSERT;
    case Qt::Key_Delete:
      return nx::VK_DELETE;
    case Qt::Key_Clear:
      return nx::VK_CLEAR;
    case Qt::Key_NumLock:
      return nx::VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return nx::VK_SCROLL;
    default:
      break;
  }
  const auto it = CharacterKeys().find(key);
  return it == CharacterKeys().end() ? 0 : it->second;
}

TControlsPage::TControlsPage(TRegUty& settings, QWidget* parent)
    : TLauncherPage("TabSheetControls", parent), settings_(settings) {
  Table = new QTableWidget(this);
  Table->setObjectName("ControlsTable");
  Table->setColumnCount(4);
  Table->setHorizontalHeaderLabels({"Action", "Key", "Second key", "Gamepad"});
  Table->verticalHeader()->setVisible(false);
  Table->verticalHeader()->setDefaultSectionSize(22);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setSelectionBehavior(QAbstractItemView::SelectItems);
  Table->horizontalHeader()->setSectionResizeMode(kCaption, QHeaderView::Stretch);
  Table->installEventFilter(this);
  const auto actions = ControlActions();
  std::string group;
  for (size_t a = 0; a < actions.size(); ++a) {
    if (group != actions[a].Group) {
      group = actions[a].Group;
      const int row = Table->rowCount();
      Table->insertRow(row);
      auto* heading = new QTableWidgetItem(Text(group));
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      heading->setFlags(Qt::ItemIsEnabled);
      Table->setItem(row, 0, heading);
      Table->setSpan(row, 0, 1, 4);
      rowAction_.push_back(-1);
    }
    const int row = Table->rowCount();
    Table->insertRow(row);
    Table->setItem(row, kCaption, new QTableWidgetItem(Text(actions[a].Caption)));
    for (int column = kFirstKey; column <= kGamepad; ++column)
      Table->setItem(row, column, new QTableWidgetItem);
    rowAction_.push_back(static_cast<int>(a));
  }
  connect(Table, &QTableWidget::cellClicked, this, &TControlsPage::CellClicked);

  ClearButton = ActionButton(this, "ClearButton", "Clear");
  DefaultsButton = ActionButton(this, "DefaultsButton", "Restore defaults");
  connect(ClearButton, &QPushButton::clicked, this, &TControlsPage::ClearChosen);
  connect(DefaultsButton, &QPushButton::clicked, this, &TControlsPage::RestoreDefaults);
  Status = new QLabel(this);
  Status->setObjectName("ControlsStatus");
  Status->setWordWrap(true);
  auto* hint = new QLabel(
      "Click a key and press the key (or hold one key and press another); click a gamepad "
      "cell and push the control. The battle's help (Esc) shows what is bound.",
      this);
  hint->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Status, 1);
  buttons->addWidget(ClearButton);
  buttons->addWidget(DefaultsButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(hint);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);

  padTimer_.setInterval(30);
  connect(&padTimer_, &QTimer::timeout, this, &TControlsPage::PollGamepads);
  Refresh();
}

TControlsPage::~TControlsPage() = default;

void TControlsPage::FormShow() {
  bindings_ = TBindings::Read(settings_);
  Refresh();
}

int TControlsPage::RowOf(int action) const {
  for (size_t row = 0; row < rowAction_.size(); ++row)
    if (rowAction_[row] == action) return static_cast<int>(row);
  return -1;
}

void TControlsPage::CellClicked(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rowAction_.size()) || rowAction_[row] < 0) return;
  const bool again = Capturing() && captureAction_ == rowAction_[row] && captureColumn_ == column;
  EndCapture();
  if (column >= kFirstKey && !again) BeginCapture(rowAction_[row], column);
}

void TControlsPage::BeginCapture(int action, int column) {
  EndCapture();
  if (action < 0 || action >= static_cast<int>(bindings_.Count())) return;
  if (column < kFirstKey || column > kGamepad) return;
  captureAction_ = action;
  captureColumn_ = column;
  heldKey_ = 0;
  if (column == kGamepad) {
    if (!pads_) {
      // The launcher's own signals stay its own.
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      pads_ = std::make_unique<nx::TGamepads>();
    }
    pads_->Update();
    pads_->Refresh();
    padsBefore_ = pads_->Held();
    padTimer_.start();
  }
  Table->setFocus();
  Refresh();
}

void TControlsPage::EndCapture() {
  captureAction_ = captureColumn_ = -1;
  heldKey_ = 0;
  padTimer_.stop();
  Refresh();
}

void TControlsPage::Bind(const TBinding& binding) {
  const size_t action = static_cast<size_t>(captureAction_);
  bindings_.Set(action, binding);
  EndCapture();
  Store({action});
}

bool TControlsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Table || !Capturing() || captureColumn_ == kGamepad) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat()) return true;
  const int vk = VirtualKeyOf(key->key(), key->modifiers());
  if (vk == 0) return true;
  TBinding binding = bindings_.Of(static_cast<size_t>(captureAction_));
  auto& slot = binding.Keys[captureColumn_ == kFirstKey ? 0 : 1];
  if (event->type() == QEvent::KeyPress) {
    if (heldKey_ == 0) {
      heldKey_ = vk;  // alone when let go, the hold of a chord when another comes
      return true;
    }
    if (vk == heldKey_) return true;
    slot = {heldKey_, vk};
  } else {
    if (vk != heldKey_) return true;
    slot = {0, vk};
  }
  // A chord in one slot that the other already holds is one binding, not two.
  auto& other = binding.Keys[captureColumn_ == kFirstKey ? 1 : 0];
  if (other == slot) other = {};
  Bind(binding);
  return true;
}

void TControlsPage::PollGamepads() {
  if (!pads_ || captureColumn_ != kGamepad) return;
  pads_->Update();
  pads_->Refresh();
  const nx::TPadControls held = pads_->Held();
  const nx::TPadControls pushed = held & ~padsBefore_;
  padsBefore_ = held;
  for (int control = 1; control < nx::kPadControlCount; ++control) {
    if (!pushed.test(static_cast<size_t>(control))) continue;
    TBinding binding = bindings_.Of(static_cast<size_t>(captureAction_));
    binding.Pad = static_cast<nx::TPadControl>(control);
    Bind(binding);
    return;
  }
}

void TControlsPage::ClearChosen() {
  const int row = Table->currentRow();
  const int column = Table->currentColumn();
  EndCapture();
  if (row < 0 || row >= static_cast<int>(rowAction_.size()) || rowAction_[row] < 0) return;
  const size_t action = static_cast<size_t>(rowAction_[row]);
  TBinding binding = bindings_.Of(action);
  if (column == kFirstKey) binding.Keys[0] = {};
  if (column == kSecondKey) binding.Keys[1] = {};
  if (column == kGamepad) binding.Pad = nx::TPadControl::None;
  bindings_.Set(action, binding);
  Store({action});
}

void TControlsPage::RestoreDefaults() {
  EndCapture();
  bindings_ = TBindings();
  std::vector<size_t> all(bindings_.Count());
  for (size_t a = 0; a < all.size(); ++a) all[a] = a;
  Store(all);
}

void TControlsPage::Store(const std::vector<size_t>& actions) {
  QString problem;
  for (size_t action : actions) {
    try {
      bindings_.Write(settings_, action);
    } catch (const std::exception& error) {
      problem = QString("Not saved: %1").arg(QString::fromUtf8(error.what()));
    }
  }
  Refresh();
  if (!problem.isEmpty()) Status->setText(problem);
}

void TControlsPage::Refresh() {
  const auto actions = ControlActions();
  const std::vector<TBindingConflict> conflicts = FindConflicts(bindings_);
  for (size_t row = 0; row < rowAction_.size(); ++row) {
    if (rowAction_[row] < 0) continue;
    const size_t action = static_cast<size_t>(rowAction_[row]);
    const TBinding& binding = bindings_.Of(action);
    for (int column = kFirstKey; column <= kGamepad; ++column) {
      QTableWidgetItem* cell = Table->item(static_cast<int>(row), column);
      const int slot = column - kFirstKey;
      QString text;
      if (column == kGamepad) {
        const nx::TPadControlName* name = nx::PadControlName(binding.Pad);
        text = name ? name->Label : "";
      } else {
        text = Text(ChordLabel(binding.Keys[slot]));
      }
      QString fights;
      for (const TBindingConflict& conflict : conflicts)
        if (conflict.Action == action && conflict.Slot == slot)
          fights = QString("Fights with \"%1\"").arg(actions[conflict.Other].Caption);
      const bool waiting = static_cast<int>(action) == captureAction_ && column == captureColumn_;
      if (waiting) text = column == kGamepad ? "Push a gamepad control..." : "Press a key...";
      cell->setText(text);
      cell->setToolTip(fights);
      cell->setBackground(waiting ? kWaiting : fights.isEmpty() ? QBrush() : kConflict);
    }
  }
  if (conflicts.empty()) {
    Status->setText("");
  } else {
    const TBindingConflict& first = conflicts.front();
    Status->setText(QString("%1 binding(s) fight: \"%2\" and \"%3\" (in red)")
                        .arg(conflicts.size())
                        .arg(actions[first.Action].Caption)
                        .arg(actions[first.Other].Caption));
  }
}
