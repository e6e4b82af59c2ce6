#pragma once
// TShipLibrary: what the launcher's ship cards show of each ship, its figures and its
// picture, found on a worker thread of its own so the window never waits. A ship's
// files are read from the package in memory (never unpacked into the data folder): its
// data file, read by the battle's own rules, gives the figures; its model gives the
// picture, taken from the picture cache or else drawn by the model viewer and kept
// there. The ship asked for last is served first. Changed tells when a ship's entry
// has moved on (its figures read, its picture ready or given up).
#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "battle/boats/SubmarineFigures.h"

class TShipLibrary : public QObject {
  Q_OBJECT

 public:
  struct TSources {
    std::filesystem::path package;        // the data folder's Submarines.pck
    std::function<std::string()> key;     // its scramble key, asked on the window's thread
    std::filesystem::path viewer;         // nautilex-view; empty: no pictures
    std::filesystem::path pictureFolder;  // empty: pictures kept in memory only
  };

  struct TShip {
    enum class TFigures { Reading, Ready, Missing };
    enum class TPicture { Coming, Ready, None };
    TFigures figuresState = TFigures::Reading;
    TSubmarineFigures figures;
    TPicture pictureState = TPicture::Coming;
    QImage picture;
  };

  // Larger packages are not read for the cards (the game's is about 1.4 MB).
  static constexpr size_t kMaxPackageBytes = 256u << 20;
  // A data file longer than the battle program reads is no ship's.
  static constexpr size_t kMaxDataFileBytes = 1u << 20;

  explicit TShipLibrary(TSources sources, QObject* parent = nullptr);
  // Ends the worker, and a viewer it is waiting for, at once.
  ~TShipLibrary() override;

  // What is known of a ship now; the first call for a name sets its finding going.
  const TShip& Ship(const QString& name);

 signals:
  void Changed(const QString& name);

 private:
  struct TJob {
    QString name;
    std::string key;
  };
  void Work();
  void Find(const TJob& job);
  // Hands a finding to the window's thread, which puts it in the entry and tells.
  void Post(const QString& name, std::function<void(TShip&)> change);

  TSources sources_;
  std::map<QString, TShip> ships_;  // the window's thread only
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<TJob> jobs_;  // under lock_
  std::atomic<bool> stop_{false};
  std::thread worker_;
};
