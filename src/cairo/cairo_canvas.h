#pragma once
#include <cairo.h>

#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <tuple>
#include <vector>

#include "core/present/memory_canvas.h"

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
  // Asked before the canvas writes: memory the window system may still be
  // reading can be traded here for other memory holding the same pixels,
  // which is returned; nullopt keeps the memory handed out last.
  virtual std::optional<Block> BeforeWriting() { return std::nullopt; }
};

// A Canvas on a Cairo image surface (CAIRO_FORMAT_RGB24), drawing the way
// a GDI device context does: pen lines and the ellipse are not smoothed,
// a one-pixel line leaves out its end pixel, texts are laid on a cell
// filled with the brush. Cairo finds which pixels a shape covers (on a
// one-bit image) and draws a text's cell with Pango; what is done with
// them is the memory canvas's. Shapes that run off the image, and texts
// whose glyphs reach past their cell, Cairo draws on the image itself.
// Not final: the tests check what is remembered against a canvas that
// traces nothing, so that Cairo draws everything itself.
class CairoCanvas : public MemoryCanvas {
 public:
  // A black image of this size. Throws std::runtime_error when Cairo
  // cannot make it (no memory, a side beyond Cairo's limit).
  CairoCanvas(int width, int height);
  // An empty image whose pixels, from the first Resize on, live in `store`,
  // which must outlive the canvas. A new image is black; when none of the
  // size asked for can be had, the canvas is left empty (0 x 0).
  explicit CairoCanvas(PixelStore& store);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // The image, with every pixel written so far made known to Cairo, ready
  // to be painted from or saved. Valid until the next Resize.
  cairo_surface_t* CairoSurface();

 private:
  void NewImage(int width, int height) override;
  PixelImage Image() const override;
  int ShapeStyle(const PenShape& shape) override;
  std::optional<ShapeTrace> Trace(const PenShape& shape) override;
  void Stroke(const PenShape& shape) override;
  std::optional<TextCellPicture> DrawCell(std::string_view text) override;
  PixelBox PaintText(int x, int y, std::string_view text) override;
  void FontChanged() override { ApplyFont(); }
  void FinishLibraryDrawing() override { cairo_surface_flush(surface_); }
  void PixelsChanged() override { cairo_surface_mark_dirty(surface_); }
  void BeforeWriting() override;

  struct LaidText {
    PangoLayout* layout = nullptr;
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, std::string>;

  LaidText& LayOut(std::string_view text);
  void ForgetTexts();
  void Adopt(cairo_surface_t* image);
  cairo_surface_t* MakeImage(int width, int height);
  void Destroy();
  void ReleaseSpare();
  void ApplyFont();
  void SetSource(TColor color);

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  unsigned char* data_ = nullptr;
  int stride_ = 0;

  PixelStore* store_ = nullptr;
  // Cairo's objects for the other block of a store whose image moves
  // between two.
  struct Bound {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;
    unsigned char* data = nullptr;
    int stride = 0;
  };
  Bound spare_;
  std::map<TextKey, LaidText> texts_;
};

// Whether the font library still has room beside the images a window
// keeps. The font library (fontconfig under Pango, on worker threads of
// Pango's) does not survive running out of memory: it crashes or aborts
// the program. A store whose image would leave it less room does not take
// the image, and the window shows black instead.
bool RoomForFonts();

// Makes `color`, opaque, the source that `cr` paints with.
void SetSourceColour(cairo_t* cr, TColor color);

// The family that text in `family` is drawn with: the family itself when
// fontconfig has it, else DejaVu Sans, which is close to Verdana in width.
std::string FontFamilyFor(const std::string& family);

}  // namespace mirvalo
