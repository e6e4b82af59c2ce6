#include "media/canvas/TextLayoutCache.h"

#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nx {

namespace {

// "Century" is the window font; "Centry" is how the battle's overlay spells it.
constexpr const char* kFontAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>Century</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>C059</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Centry</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Nimbus Sans Narrow</string></edit>
  </match>
</fontconfig>
)";

// Layouts kept before unused ones are dropped.
constexpr std::size_t kKeepLayouts = 256;

}  // namespace

FcConfig* TTextLayoutCache::FontConfig() {
  // Fontconfig's current configuration belongs to the whole process (the text
  // library and cairo read it too); it is made once, before anything asks for it.
  static FcConfig* const config = [] {
    FcConfig* made = FcInitLoadConfigAndFonts();
    if (!made) return made;
    if (!FcConfigParseAndLoadFromMemory(made, reinterpret_cast<const FcChar8*>(kFontAliases),
                                        FcTrue) ||
        !FcConfigSetCurrent(made)) {
      FcConfigDestroy(made);
      return static_cast<FcConfig*>(nullptr);
    }
    return made;  // the current configuration holds its reference from here on
  }();
  return config;
}

TTextLayoutCache::TTextLayoutCache() {
  FcConfig* config = FontConfig();
  if (!config) throw std::runtime_error("canvas: the fonts could not be set up");
  font_map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!font_map_) throw std::runtime_error("canvas: no Pango font map");
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map_), config);
  context_ = pango_font_map_create_context(font_map_);

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

TTextLayoutCache::~TTextLayoutCache() {
  for (auto& [key, entry] : entries_) g_object_unref(entry.Layout);
  if (context_) g_object_unref(context_);
  if (font_map_) g_object_unref(font_map_);
}

std::string TTextLayoutCache::Key(const TFont& font, std::string_view text, double scale) {
  std::string key = font.Name;
  key += '\0';
  key += std::to_string(font.PixelHeight());
  key += '*';
  key += std::to_string(std::lround(scale * 4096));
  key += font.Bold ? 'B' : '-';
  key += font.Italic ? 'I' : '-';
  key += '\0';
  key += text;
  return key;
}

PangoFontDescription* TTextLayoutCache::Describe(const TFont& font, double scale) const {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.Name.c_str());
  pango_font_description_set_absolute_size(desc, double(font.PixelHeight()) * scale * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

const TTextLayoutCache::TEntry& TTextLayoutCache::Get(const TFont& font, std::string_view text,
                                                      double scale) {
  if (!(scale > 0) || !(scale < 64)) scale = 1;
  std::string key = Key(font, text, scale);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TEntry entry;
    entry.Layout = pango_layout_new(context_);
    PangoFontDescription* desc = Describe(font, scale);
    pango_layout_set_font_description(entry.Layout, desc);
    pango_font_description_free(desc);
    // Texts come from data files too: control characters become blanks (a text drawn
    // at a point is one line) and invalid UTF-8 is replaced, so that Pango gets a
    // valid line whatever a file held.
    std::string clean(text);
    for (char& c : clean)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    gchar* valid = g_utf8_make_valid(clean.data(), gssize(clean.size()));
    pango_layout_set_text(entry.Layout, valid, -1);
    g_free(valid);
    pango_layout_get_pixel_extents(entry.Layout, &entry.Ink, &entry.Logical);
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.LastUsed = frame_;
  return it->second;
}

void TTextLayoutCache::Trim() {
  if (entries_.size() > kKeepLayouts) {
    std::erase_if(entries_, [this](auto& kv) {
      if (kv.second.LastUsed + 1 >= frame_) return false;
      g_object_unref(kv.second.Layout);
      return true;
    });
  }
  ++frame_;
}

std::string TTextLayoutCache::ResolvedFamily(const TFont& font) {
  PangoFontDescription* desc = Describe(font, 1);
  PangoFont* loaded = pango_font_map_load_font(font_map_, context_, desc);
  pango_font_description_free(desc);
  if (!loaded) return "";
  PangoFontDescription* actual = pango_font_describe(loaded);
  std::string family =
      pango_font_description_get_family(actual) ? pango_font_description_get_family(actual) : "";
  pango_font_description_free(actual);
  g_object_unref(loaded);
  return family;
}

}  // namespace nx
