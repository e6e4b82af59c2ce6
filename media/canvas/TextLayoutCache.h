#pragma once
// Pango layouts of the overlay's texts, kept from frame to frame: the console draws
// the same few dozen texts every frame, and laying a text out costs far more than
// drawing it. Owns its own fontconfig set-up, in which "Century" and its misspelling
// "Centry" resolve to the Century Schoolbook face C059 (left alone, fontconfig would
// pick a sans face); Japanese text falls back to a face that has it (IPAexGothic).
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

  // The layout of text in font, made on first use. The reference stays valid until
  // the next Trim.
  const TEntry& Get(const TFont& font, std::string_view text);

  // Marks a new frame; drops layouts not used in the last frames once there are many.
  void Trim();
  std::size_t Size() const { return entries_.size(); }

  // The family a font name resolves to (for tests and diagnostics).
  std::string ResolvedFamily(const TFont& font);

 private:
  static std::string Key(const TFont& font, std::string_view text);
  PangoFontDescription* Describe(const TFont& font) const;

  PangoFontMap* font_map_ = nullptr;
  PangoContext* context_ = nullptr;
  std::unordered_map<std::string, TEntry> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace nx
