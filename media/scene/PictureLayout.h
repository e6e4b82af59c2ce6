#pragma once
// Where the game's picture stands in a window of real pixels. The game lays out its
// overlay and its viewport in logical pixels (640 x 480); the picture is drawn at the
// window's own resolution, Scale device pixels per logical pixel, so text and lines
// stay crisp on any screen.
//
// By default the 4:3 picture is kept whole, centred, with bars beside it (or above
// and below a tall window). With Widescreen a window wider than 4:3 is filled: the
// vertical field of view is kept and the picture shows Widen more logical pixels on
// each side of the 640-wide layout, so logical x runs from -Widen to 640 + Widen
// across the picture. Overlay items keep to the edge they belong to (TAnchor).
//
// Render scale draws the 3D at a fraction of the picture's pixels (filtered up);
// the overlay is always drawn at the picture's full resolution.
namespace nx {

struct TPictureOptions {
  bool Widescreen = false;
  int RenderScalePercent = 100;  // of the picture's pixels on each axis: 100, 75 or 50

  // The render scale as offered (100, 75, 50): other values go to the nearest one.
  static int NearestRenderScale(int percent);
  bool operator==(const TPictureOptions&) const = default;
};

// Which edge of the picture an overlay item keeps its distance to when the picture
// is wider than the layout. Scene is for marks on the 3D view (contact markers,
// flares): they follow the view, whose centre is the layout's centre.
enum class TAnchor { Auto, Left, Scene, Right };

// A rectangle of window pixels, x and y from the top left.
struct TWindowRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const TWindowRect&) const = default;
};

struct TPictureLayout {
  int LogicalWidth = 640;  // the layout's own size, logical pixels
  int LogicalHeight = 480;
  int Width = 640;  // the picture's pixels (the overlay and the frame read back)
  int Height = 480;
  double Scale = 1;       // picture pixels per logical pixel
  double Widen = 0;       // logical pixels shown beyond each side of the layout
  int RenderWidth = 640;  // the 3D scene's own pixels (render scale)
  int RenderHeight = 480;
  TWindowRect Shown{0, 0, 640, 480};  // where the picture appears in the window
  int WindowWidth = 640;              // the window's drawable, pixels
  int WindowHeight = 480;

  // The picture at the window's own resolution.
  static TPictureLayout Native(int windowWidth, int windowHeight, const TPictureOptions& options,
                               int logicalWidth = 640, int logicalHeight = 480);
  // The picture at its logical size, stretched into the window with its aspect
  // kept (the frame of a 640 x 480 display on any screen).
  static TPictureLayout Fixed(int windowWidth, int windowHeight, int logicalWidth = 640,
                              int logicalHeight = 480);

  // The anchor an item spanning logical x from left to right takes when asked for
  // Auto: one that starts in the layout's left quarter keeps to the left edge, one
  // that ends in its right quarter to the right edge; one that does both (a line
  // across the screen) or neither (the middle) follows the centre.
  TAnchor Resolve(TAnchor anchor, double left, double right) const;
  // Logical pixels an item of that anchor is moved along x (before scaling).
  double Shift(TAnchor anchor) const;
  // A logical point (of that anchor) in picture pixels, and a picture pixel back to
  // the logical coordinates of the 3D view.
  double PictureX(double logicalX, TAnchor anchor = TAnchor::Scene) const {
    return (logicalX + Widen + Shift(anchor)) * Scale;
  }
  double PictureY(double logicalY) const { return logicalY * Scale; }
  double LogicalX(double pictureX) const { return pictureX / Scale - Widen; }
  double LogicalY(double pictureY) const { return pictureY / Scale; }

  bool operator==(const TPictureLayout&) const = default;
};

}  // namespace nx
