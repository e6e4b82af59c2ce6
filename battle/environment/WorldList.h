#pragma once
// TWorldList: every moving object of a battle (boats, weapons, explosions) in one
// ordered, owning list, and the world's part of each tick: removing dead objects,
// placing frames, moving every object, the collision pass with its contact rules,
// blasts, and the choice of the two loudest contacts for the sound. Entry 0 is the
// listener, the boat the console commands; entry 1 the other boat; weapons and
// explosions follow. The sea object holds the one list of a battle.
//
// An object leaves the list only as a whole: when it is freed, every other entry
// forgets it first (ForgetObject) and the battle's observer hears of it, so nothing
// keeps a reference to an object that is gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/Moveobj.h"
#include "battle/world/WorldHooks.h"

// One entry: a name given by whoever added it, and the object.
struct TWorldEntry {
  std::string Name;
  std::unique_ptr<TMoveobj> Object;
};

class TWorldList {
 public:
  // hooks: the sea's services (the observer of freed objects, the sound control).
  explicit TWorldList(const TWorldHooks& hooks) : hooks_(hooks) {}
  ~TWorldList() { Clear(); }
  TWorldList(const TWorldList&) = delete;
  TWorldList& operator=(const TWorldList&) = delete;

  // Appends an object; the list owns it from now on. Answers the object.
  TMoveobj* Add(const std::string& name, std::unique_ptr<TMoveobj> object);
  size_t Count() const { return entries_.size(); }
  TMoveobj* Object(size_t i) const {
    return i < entries_.size() ? entries_[i].Object.get() : nullptr;
  }
  const std::string& Name(size_t i) const { return entries_[i].Name; }
  // The entry's index, or -1.
  int IndexOf(const TMoveobj* object) const;
  // Exchanges two entries, names and objects together.
  void SwapObjects(size_t a, size_t b);
  // Frees every object, first entry first.
  void Clear();

  // --- the tick, in the order the sea runs it
  // Last entry to first: frees the dead, places the others' frames (explosions place
  // their own); boats not yet loaded are passed over.
  void ReapAndPlace();
  // First to last, over the entries there at the start: each object's Update.
  void MoveAll();
  // The all-pairs contact pass; also every object's distance to entry 0.
  void Collide();
  // The engine noise of entry 0 and the loudest boat-like and weapon contacts.
  void ChooseLoudest(ISoundHook& sound) const;

  // Blast damage to every boat nearer than radius (metres) to position.
  void ApplyBlast(const TPoint3& position, int32_t radius);

 private:
  // Takes entry i out of the list, lets the others forget it, and frees it.
  void Free(size_t i);
  void Resolve(TMoveobj& a, TMoveobj& b);

  const TWorldHooks& hooks_;
  std::vector<TWorldEntry> entries_;
};

// Sphere-by-sphere contact test of two objects (their probes are moved).
bool SpheresTouch(TMoveobj& a, TMoveobj& b);
