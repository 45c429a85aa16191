#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/draw/pen_shape.h"
#include "core/draw/picture_canvas.h"

// Windows' headers make TextOut a macro for TextOutW; the canvas's own
// operation keeps its name whichever header came first.
#undef TextOut

namespace mirvalo {

// What a text drawn on a background of the brush's colour leaves in its
// cell, row after row of 0x..RRGGBB pixels (the top byte unused): the same wherever the text is
// drawn, as long as no glyph reaches past the cell.
struct TextCellPicture {
  // The cell's top-left corner, from the point the text is drawn at.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Pixels [x1, x2) x [y1, y2), which may lie partly off the image.
struct PixelBox {
  long long x1 = 0;
  long long y1 = 0;
  long long x2 = 0;
  long long y2 = 0;
};

// A clock window's picture, drawn in memory of 0x..RRGGBB pixels (see PixelOf) that a
// platform's graphics library provides. Every operation is summed up,
// marks the tiles it may change, and is held back until the tick is
// checked (see the change finder), then drawn only where something can
// change. What repeats from tick to tick is worked out once and kept:
// which pixels a pen shape covers, what an anti-aliased line mixes in
// where, the picture of a text's cell.
//
// A platform supplies only what its library must do: the image memory,
// which pixels a shape covers, a text cell's picture, and its own drawing
// where a shape or a text cannot be laid from those.
class MemoryCanvas : public PictureCanvas {
 public:
  ~MemoryCanvas() override;
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  // Pen, brush and font stay as they were. When no image of that size can
  // be had, the platform decides what is left and std::runtime_error is
  // thrown.
  void Resize(int width, int height) final;

  int Width() const final { return width_; }
  int Height() const final { return height_; }
  TColor ReadPixel(int x, int y) final;
  void WritePixel(int x, int y, TColor color) final;

  void SetPenColor(TColor color) final { penColor_ = color; }
  void SetPenWidth(int width) final { penWidth_ = width; }
  void SetBrushColor(TColor color) final { brushColor_ = color; }
  void SetFont(const FontSpec& font) final;
  const FontSpec& Font() const final { return font_; }

  void FillRect(int x1, int y1, int x2, int y2) final;
  void MoveTo(int x, int y) final;
  void LineTo(int x, int y) final;
  void TextOut(int x, int y, std::string_view text) final;
  void Ellipse(int x1, int y1, int x2, int y2) final;
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) final;

  // The tiles drawn on since the damage was last cleared (all of them
  // after a resize).
  TileDamage& Damage() final;
  void MarkHeld() final;
  void DrawHeld(const TileMask& tiles) final;
  void DropHeld() final;
  // The pixels as they are now, everything drawn.
  PixelView Pixels() final;

 protected:
  MemoryCanvas();

  // Writable image memory: rows `stride` pixels apart, top row first.
  struct PixelImage {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
  };

  // Makes a new image of this size, black or undefined until drawn, and
  // gives up the old one; throws std::runtime_error when none can be had.
  virtual void NewImage(int width, int height) = 0;
  // The image drawn on now.
  virtual PixelImage Image() const = 0;
  // Any state of the library's own that shapes the pixels it covers for
  // `shape` besides the shape itself.
  virtual int ShapeStyle(const PenShape& shape);
  // Which pixels the library covers for `shape` on this image; none when
  // the shape must be drawn by the library itself (Stroke).
  virtual std::optional<ShapeTrace> Trace(const PenShape& shape) = 0;
  // Draws `shape` on the image in the pen's (and, inside an ellipse, the
  // brush's) colour.
  virtual void Stroke(const PenShape& shape) = 0;
  // The picture of `text`'s cell in the font with its brush background;
  // none when some glyph reaches past the cell or the cell is empty.
  virtual std::optional<TextCellPicture> DrawCell(std::string_view text) = 0;
  // Draws `text` on the image, cell and glyphs, with its top-left corner
  // at (x, y); gives every pixel it may have changed.
  virtual PixelBox PaintText(int x, int y, std::string_view text) = 0;
  // The font has changed (Font() is the new one).
  virtual void FontChanged();
  // The library must finish its drawing before memory is touched.
  virtual void FinishLibraryDrawing();
  // Memory was written since the library last drew; it must know before
  // it draws or reads again.
  virtual void PixelsChanged();
  // The pixels are about to be written. A platform whose image the window
  // system may still be reading can move it here to other memory holding
  // the same pixels, and say so with ImageMoved.
  virtual void BeforeWriting() {}

  // Takes on the image the platform holds now, forgetting everything held
  // for the last one: for a platform that replaces its image outside
  // Resize, such as in its constructor.
  void ImageReplaced();
  // Takes on the image the platform holds now, the same size and the same
  // pixels at another place, keeping everything held and remembered.
  void ImageMoved();
  // Everything held drawn and made known to the library, before the
  // library reads the image (to paint or save it).
  void ReadyForLibraryRead();

  TColor PenColor() const { return penColor_; }
  TColor BrushColor() const { return brushColor_; }

 private:
  struct Machinery;

  // Before memory is read or written.
  void ToMemory(bool writing);
  // Before the library draws (what is held comes first, and the rest of
  // the tick is drawn at once) or reads the image.
  void ToLibrary(bool drawing);
  void Draw(PenShape shape);

  std::unique_ptr<Machinery> machinery_;
  std::uint32_t* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool libraryDrew_ = false;
  bool memoryWritten_ = false;

  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
  FontSpec font_{"Verdana", 16, false, clBlack};
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace mirvalo
