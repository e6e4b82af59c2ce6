// Cost of the battle console's overlay per frame: about 40 texts, gauges, lines and a
// bar, with one or two texts changing each frame (depth and speed), against the same
// overlay redrawn whole every frame. Goal: well under 2 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "media/canvas/CairoCanvas.h"
#include "media/canvas/CanvasPicture.h"

namespace {

std::string Format(const char* fmt, int v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

void DrawConsole(nx::TCanvas& c, int frame) {
  using namespace nx;
  c.Font.Name = "Centry";
  c.Font.Color = kWhite;
  c.Font.SetSize(12);
  c.Brush.Style = TBrushStyle::Clear;
  c.TextOut(580, 0, "FPS:20");
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  c.TextOut(5, 42, Format("Depth %5dm", -200 - frame % 50));  // changes each frame
  c.Pen.Color = kGreen;
  c.Ellipse(5, 5, 45, 45);
  c.Pen.Color = kWhite;
  const TPoint tri[] = {{25, 8}, {40, 35}, {10, 35}, {25, 8}};
  c.Polyline(tri);
  c.Pen.Color = kRed;
  c.MoveTo(25, 25);
  c.LineTo(45, 20);
  c.Font.Height = 11;
  c.Font.Color = kRed;
  c.TextOut(50, 15, "2.5");
  c.Pen.Color = kWhite;
  c.Rectangle(80, 2, 91, 43);
  c.Brush.Color = Rgb(0, 240, 255);
  c.FillRect(81, 23, 90, 42);
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  c.TextOut(5, 56, Format("Speed%5dkm/h", 40 + (frame / 10) % 3));  // now and then
  c.Rectangle(5, 73, 106, 83);
  c.FillRect(6, 74, 56, 83);
  c.Font.Color = kWhite;
  c.TextOut(200, 3, "Durability");
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kRed;
  c.Rectangle(200, 17, 442, 28);
  c.Brush.Color = kBlue;
  c.FillRect(201, 18, 380, 27);
  c.Brush.Style = TBrushStyle::Clear;
  for (int i = 1; i <= 22; ++i) {
    c.Font.Color = kGreen;
    c.TextOut(5, 84 + 14 * i, Format("%2.2d:Idle", i));
  }
  c.TextOut(5, 420, "Selected Weapon : Active Homing Prg:1500m[N]");
  c.TextOut(5, 448, "Letf Torpedo [030]");
  c.Font.Height = 13;
  c.Font.Color = kBlack;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kYellow;
  c.TextOut(570, 28, " DEPTH ");
  c.Brush.Color = kRed;
  c.TextOut(570, 56, " LOCKED ");
  c.TextOut(570, 84, " AREAOUT ");
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Color = kRed;
  c.Pen.Style = TPenStyle::Dot;
  c.Rectangle(310, 230, 331, 251);
  c.Pen.Style = TPenStyle::Solid;
  c.Font.Height = 11;
  c.Font.Color = kRed;
  c.TextOut(310, 251, "1834");
  for (int k = 2; k <= 9; ++k) {
    c.Font.Height = 18;
    c.Font.Color = kGreen;
    c.TextOut(400, (k + 3) * 18, Format("data line %d", k));
  }
}

void BM_ConsoleFewTextsChange(benchmark::State& state) {
  nx::TCairoCanvas canvas;
  int frame = 0;
  for (auto _ : state) {
    canvas.BeginFrame();
    DrawConsole(canvas, frame++);
    canvas.EndFrame();
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_ConsoleFewTextsChange)->Unit(benchmark::kMicrosecond);

void BM_ConsoleWholeRedraw(benchmark::State& state) {
  nx::TCairoCanvas canvas;
  int frame = 0;
  for (auto _ : state) {
    canvas.Invalidate();
    canvas.BeginFrame();
    DrawConsole(canvas, frame++);
    canvas.EndFrame();
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_ConsoleWholeRedraw)->Unit(benchmark::kMicrosecond);

void BM_ConsoleWithFlare(benchmark::State& state) {
  std::vector<std::uint32_t> px(128 * 128);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = (i % 3) ? 0xFFFFC080u : 0u;
  nx::TCanvasPicture flare(128, 128, std::move(px));
  nx::TCairoCanvas canvas;
  int frame = 0;
  for (auto _ : state) {
    canvas.BeginFrame();
    DrawConsole(canvas, frame);
    canvas.DrawAlpha(256 + frame % 7, 176, 384 + frame % 7, 304, flare, 50);  // moves each frame
    ++frame;
    canvas.EndFrame();
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_ConsoleWithFlare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
