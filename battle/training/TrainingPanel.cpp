#include "battle/training/TrainingPanel.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kGap = 4;                  // pixels between blocks
constexpr int kLeading = 2;              // pixels between lines
constexpr int kShadeAlpha = 160;         // of 255
constexpr uint32_t kShade = 0xFF0A1830;  // premultiplied ARGB: a deep sea blue
constexpr nx::TColor kKeysColor = nx::Rgb(0, 240, 255);
constexpr nx::TColor kNoteColor = nx::Rgb(255, 170, 40);

size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Closing marks that must not begin a line: they stay with the character before.
bool ClosesLine(std::string_view character) {
  for (std::string_view mark : {"。", "、", "，", "．", "）", "」", "』", "！", "？", "：", "・"})
    if (character == mark) return true;
  return false;
}

// The text in pieces a line may break between: a word with the blanks after it, or
// one character of a script written without blanks.
std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t end = i;
    if (c < 0x80) {
      while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80 && text[end] != ' ')
        ++end;
      while (end < text.size() && text[end] == ' ') ++end;
    } else {
      end = std::min(text.size(), i + CharacterLength(c));
    }
    if (end == i) end = i + 1;
    std::string piece(text.substr(i, end - i));
    if (!pieces.empty() && ClosesLine(piece))
      pieces.back() += piece;
    else
      pieces.push_back(std::move(piece));
    i = end;
  }
  return pieces;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> TTrainingPanel::Wrap(nx::TCanvas& canvas, const std::string& text,
                                              int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    for (const std::string& piece : Pieces(std::string_view(text).substr(start, end - start))) {
      const std::string longer = line + piece;
      if (line.empty() || canvas.TextWidth(WithoutTrailingBlanks(longer)) <= width) {
        line = longer;
      } else {
        lines.push_back(WithoutTrailingBlanks(line));
        line = piece;
      }
    }
    lines.push_back(WithoutTrailingBlanks(line));
    start = end + 1;
  }
  return lines;
}

const std::vector<std::string>& TTrainingPanel::Wrapped(nx::TCanvas& canvas, const TBlock& block) {
  const auto key = std::make_pair(*block.text, block.height * 2 + (block.bold ? 1 : 0));
  auto found = wrapped_.find(key);
  if (found != wrapped_.end()) return found->second;
  if (wrapped_.size() > 64) wrapped_.clear();  // the texts of a few steps at most
  return wrapped_[key] = Wrap(canvas, *block.text, kWidth - 2 * kPadding);
}

void TTrainingPanel::Draw(nx::TCanvas& canvas, const TPanelContent& content) {
  std::vector<TBlock> blocks = {{&content.Title, nx::kYellow, 14, true},
                                {&content.Text, nx::kWhite, 13, false},
                                {&content.Keys, kKeysColor, 12, false},
                                {&content.Progress, nx::kGreen, 12, false},
                                {&content.Weapon, nx::kGreen, 12, false}};
  for (const std::string& note : content.Notes) blocks.push_back({&note, kNoteColor, 12, false});

  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Font.Name = "Centry";
  canvas.Font.Italic = false;

  // The lines from the panel's top as if it stood at kTop, as many as fit; then the
  // whole is moved down onto kBottom.
  struct TLine {
    std::string text;
    const TBlock* block;
    int y;
  };
  std::vector<TLine> lines;
  int y = kTop + kPadding;
  bool full = false;
  for (const TBlock& block : blocks) {
    if (block.text->empty() || full) continue;
    canvas.Font.Height = block.height;
    canvas.Font.Bold = block.bold;
    if (!lines.empty()) y += kGap;
    for (const std::string& line : Wrapped(canvas, block)) {
      if (y + block.height > kBottom - kPadding) {
        full = true;
        break;
      }
      lines.push_back({line, &block, y});
      y += block.height + kLeading;
    }
  }
  if (!lines.empty()) {
    const int down = kBottom - (y - kLeading + kPadding);
    if (!shade_) shade_ = std::make_shared<nx::TCanvasPicture>(1, 1, std::vector<uint32_t>{kShade});
    canvas.DrawAlpha(kLeft, kTop + down, kLeft + kWidth, kBottom, *shade_, kShadeAlpha);
    for (const TLine& line : lines) {
      canvas.Font.Height = line.block->height;
      canvas.Font.Bold = line.block->bold;
      canvas.Font.Color = line.block->color;
      canvas.TextOut(kLeft + kPadding, line.y + down, line.text);
    }
  }
  canvas.Font = font;
  canvas.Brush = brush;
}
