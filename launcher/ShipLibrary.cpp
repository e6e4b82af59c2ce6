#include "launcher/ShipLibrary.h"

#include <QMetaObject>
#include <optional>

#include "common/files/FileLookup.h"
#include "common/package/Package.h"
#include "launcher/ShipPictureCache.h"
#include "launcher/ShipPictureMaker.h"

namespace {

const nx::TPackageMember* Member(const std::vector<nx::TPackageMember>& members,
                                 const std::string& name) {
  for (const auto& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

TShipLibrary::TShipLibrary(TSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), worker_([this] { Work(); }) {}

TShipLibrary::~TShipLibrary() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

const TShipLibrary::TShip& TShipLibrary::Ship(const QString& name) {
  auto [it, added] = ships_.try_emplace(name);
  if (added) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      jobs_.push_back({name, sources_.key ? sources_.key() : std::string()});
    }
    wake_.notify_one();
  }
  return it->second;
}

void TShipLibrary::Post(const QString& name, std::function<void(TShip&)> change) {
  // Queued to this object: dropped unread if the library is gone by then.
  QMetaObject::invokeMethod(
      this,
      [this, name, change = std::move(change)] {
        change(ships_[name]);
        emit Changed(name);
      },
      Qt::QueuedConnection);
}

void TShipLibrary::Work() {
  for (;;) {
    TJob job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.back());  // the last asked first: the one on screen now
      jobs_.pop_back();
    }
    Find(job);
  }
}

void TShipLibrary::Find(const TJob& job) {
  const std::string ship = job.name.toStdString();
  const std::string data = ship + ".ssx", plain = ship + ".x", textured = "T" + ship + ".x",
                    texture = ship + ".bmp";
  std::vector<nx::TPackageMember> members;
  std::string package;
  try {
    if (nx::IsBareFileName(data) && job.key.size() >= 2 &&
        nx::ReadWholeFile(sources_.package, package, kMaxPackageBytes))
      members =
          nx::ReadPackageMembers(std::move(package), job.key, {data, textured, texture, plain});
  } catch (const std::exception&) {
    members.clear();  // a damaged package: nothing to show
  }

  const nx::TPackageMember* file = Member(members, data);
  if (file && file->data.size() <= kMaxDataFileBytes) {
    Post(job.name, [figures = TSubmarineFigures::Read(file->data)](TShip& entry) {
      entry.figures = figures;
      entry.figuresState = TShip::TFigures::Ready;
    });
  } else {
    Post(job.name, [](TShip& entry) { entry.figuresState = TShip::TFigures::Missing; });
  }

  // The textured model when the package has it with its texture, else the plain one.
  std::vector<nx::TPackageMember> model;
  if (Member(members, textured) && Member(members, texture))
    model = {*Member(members, textured), *Member(members, texture)};
  else if (Member(members, plain))
    model = {*Member(members, plain)};
  QImage picture;
  if (!model.empty() && !stop_) {
    const TShipPictureCache cache(sources_.pictureFolder);
    const std::string key = TShipPictureCache::KeyOf(model);
    picture = cache.Load(key);
    if (picture.isNull()) {
      picture = MakeShipPicture(sources_.viewer, model, stop_);
      if (!picture.isNull()) cache.Store(key, picture);
    }
  }
  Post(job.name, [picture](TShip& entry) {
    entry.picture = picture;
    entry.pictureState = picture.isNull() ? TShip::TPicture::None : TShip::TPicture::Ready;
  });
}
