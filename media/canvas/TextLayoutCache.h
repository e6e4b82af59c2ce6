#pragma once
// Pango layouts of the overlay's texts, kept from frame to frame: the console draws
// the same few dozen texts every frame, and laying a text out costs far more than
// drawing it. A text is laid out at the size it is drawn (a font's height times the
// picture's scale), so a large picture gets crisp text shaped for its own pixels.
//
// The faces: the window font "Century" (the credits roll) resolves to the Century
// Schoolbook face C059. The overlay asks for "Centry", a name no system has; the
// original platform drew it in its fallback face, narrow enough for every fixed text
// to fit where it stands on a 640 x 480 screen, which C059 is not (the launch error
// ran past the right edge). "Centry" resolves to the narrow Nimbus Sans Narrow, in
// which each of them fits at its own size. Japanese text falls back to a face that
// has it (IPAexGothic).
//
// Fontconfig is configured once per process, with these aliases, and made the
// configuration every user of fontconfig in the process shares: the text library
// would otherwise load its own default configuration a second time.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "media/canvas/Canvas.h"

namespace nx {

class TTextLayoutCache {
 public:
  // A laid-out text: the layout and its extents in pixels relative to the point the
  // text is drawn at (Logical is the text's cell).
  struct TEntry {
    PangoLayout* Layout = nullptr;
    PangoRectangle Ink{};
    PangoRectangle Logical{};
    std::uint64_t LastUsed = 0;
  };

  TTextLayoutCache();
  ~TTextLayoutCache();
  TTextLayoutCache(const TTextLayoutCache&) = delete;
  TTextLayoutCache& operator=(const TTextLayoutCache&) = delete;

  // The layout of text in font drawn scale times its size (its extents in the
  // pixels it is drawn in), made on first use. The reference stays valid until the
  // next Trim.
  const TEntry& Get(const TFont& font, std::string_view text, double scale = 1);

  // Marks a new frame; drops layouts not used in the last frames once there are many.
  void Trim();
  std::size_t Size() const { return entries_.size(); }

  // The family a font name resolves to (for tests and diagnostics).
  std::string ResolvedFamily(const TFont& font);
  // The process's font configuration with the game's aliases, made on first use.
  static FcConfig* FontConfig();

 private:
  static std::string Key(const TFont& font, std::string_view text, double scale);
  PangoFontDescription* Describe(const TFont& font, double scale) const;

  PangoFontMap* font_map_ = nullptr;
  PangoContext* context_ = nullptr;
  std::unordered_map<std::string, TEntry> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace nx
