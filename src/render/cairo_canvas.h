#pragma once
#include <cairo.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "held_drawing.h"
#include "picture_canvas.h"
#include "line_spans.h"
#include "pixel_view.h"
#include "remembered_line.h"
#include "shape_cache.h"
#include "tile_damage.h"

typedef struct _PangoLayout PangoLayout;

namespace mirvalo {

// Memory for a canvas's pixels that someone else owns, such as an image
// the window system reads straight from. One image at a time.
class PixelStore {
 public:
  struct Block {
    unsigned char* data = nullptr;
    int stride = 0;  // bytes from one row to the next
  };
  virtual ~PixelStore() = default;
  // Black memory for a CAIRO_FORMAT_RGB24 image of this size, valid until
  // the next Provide or Drop. Throws std::runtime_error, naming the size,
  // when there is none; the store then holds nothing.
  virtual Block Provide(int width, int height) = 0;
  // Gives up the memory handed out last.
  virtual void Drop() = 0;
};

// A Canvas on a Cairo image surface (CAIRO_FORMAT_RGB24), drawing the way
// a GDI device context does: pen lines and the ellipse are not smoothed,
// a one-pixel line leaves out its end pixel, texts are laid on a cell
// filled with the brush. Pixel reads and writes go straight to the image
// data. The tiles each operation draws on are marked as damage, so that
// a window can look for changes there only.
//
// What repeats from tick to tick is worked out once: which pixels a pen
// line covers (Cairo finds them the first time, later the remembered spans
// are filled), which pixels an anti-aliased line mixes into and what it
// gave each, how a text is laid out and, for a text whose letters stay in
// their cell, the cell's picture. The pixels are the same either way.
//
// Drawn so, from what is remembered, an operation is held until the tick
// is looked at (see HeldDrawing), and then drawn only on the tiles that
// can change; anything that reads the pixels has it drawn first.
class CairoCanvas final : public PictureCanvas {
 public:
  // A black image of this size. Throws std::runtime_error when Cairo
  // cannot make it (no memory, a side beyond Cairo's limit).
  CairoCanvas(int width, int height);
  // An empty image whose pixels, from the first Resize on, live in `store`,
  // which must outlive the canvas.
  explicit CairoCanvas(PixelStore& store);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // A new black image; pen, brush and font stay as they were. When no
  // image of that size can be had the canvas is left empty (0 x 0, every
  // drawing a no-op) and std::runtime_error is thrown.
  void Resize(int width, int height) override;

  // The image, with every pixel written so far made known to Cairo, ready
  // to be painted from or saved. Valid until the next Resize.
  cairo_surface_t* CairoSurface();
  // The tiles drawn on since the damage was last cleared (all of them
  // after a resize).
  TileDamage& Damage() override { return damage_; }
  // The pixels as they are now, everything held drawn, for finding what
  // changed.
  PixelView Pixels() override;
  void MarkHeld() override { held_.MarkHeld(); }
  void DrawHeld(const TileMask& tiles) override;
  void DropHeld() override { held_.Drop(); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor ReadPixel(int x, int y) const override;
  void WritePixel(int x, int y, TColor color) override;

  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetFont(const FontSpec& font) override;
  const FontSpec& Font() const override { return font_; }

  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) override;

  // With false, every line and text is drawn afresh: the reference that
  // what is remembered is checked against.
  void RememberDrawing(bool on) { rememberDrawing_ = on; }

 private:
  struct LaidText {
    PangoLayout* layout = nullptr;
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;
    // The cell as drawn last, in these colours: a text whose letters stay
    // within their cell looks the same wherever it is drawn.
    std::shared_ptr<const std::vector<std::uint32_t>> picture;
    TColor pictureInk = 0;
    TColor pictureBrush = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, std::string>;

  LaidText& LayOut(std::string_view text);
  // Lays the remembered picture of the cell at (left, top), drawing it
  // first if the colours differ; false when the text cannot be drawn so.
  bool PutCellPicture(LaidText& laid, long long left, long long top);
  void ForgetTexts();
  // [x1, x2) x [y1, y2) in one colour, clipped to the image.
  void FillBox(long long x1, long long y1, long long x2, long long y2, TColor color);
  void Adopt(cairo_surface_t* image);
  cairo_surface_t* MakeImage(int width, int height);
  void Destroy();
  void ApplyFont();
  // Direct pixel access and Cairo drawing must not overlap: Cairo is told
  // about written pixels before it draws, and has finished drawing before
  // pixels are touched.
  void BeginPixelAccess() const;
  void EndPixelAccess();
  // Before an operation is handed to held_, which writes to memory.
  void Direct();
  // Before Cairo draws on the image: what is held comes first.
  void OtherDrawing();
  void SetSource(TColor color);

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  unsigned char* data_ = nullptr;
  int stride_ = 0;

  mutable bool pixelAccess_ = false;
  mutable bool pixelsWritten_ = false;
  mutable HeldDrawing held_;

  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
  FontSpec font_{"Verdana", 16, false, clBlack};
  int penX_ = 0;
  int penY_ = 0;

  PixelStore* store_ = nullptr;
  TileDamage damage_;
  // Enough for a clock face's marks, the second hand's sixty places and
  // the hands of this tick and the last; anything older is not drawn again
  // for a long while.
  ShapeCache lines_{160};
  struct EllipseKey {
    EllipseShape shape;
    int cap = 0;  // how the outline's ends meet: Cairo's current line cap
    bool operator==(const EllipseKey&) const = default;
  };
  struct EllipseKeyHash {
    std::size_t operator()(const EllipseKey& k) const { return EllipseShapeHash{}(k.shape) * 31 + k.cap; }
  };
  // The hub, in its two passes and a size or two.
  RecentCache<EllipseKey, std::shared_ptr<const EllipseSpans>, EllipseKeyHash> ellipses_{4};
  // The minute marks and a few second hands: a second hand is blended for
  // the two or three ticks of its second.
  RememberedLines blendedLines_{64};
  bool rememberDrawing_ = true;
  std::map<TextKey, LaidText> texts_;
};

// Makes `color`, opaque, the source that `cr` paints with.
void SetSourceColour(cairo_t* cr, TColor color);

// The family that text in `family` is drawn with: the family itself when
// fontconfig has it, else DejaVu Sans, which is close to Verdana in width.
std::string FontFamilyFor(const std::string& family);

}  // namespace mirvalo
