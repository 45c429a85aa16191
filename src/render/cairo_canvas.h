#pragma once
#include <cairo.h>

#include <string>

#include "canvas.h"
#include "rect.h"

typedef struct _PangoLayout PangoLayout;

namespace mirvalo {

// A Canvas on a Cairo image surface (CAIRO_FORMAT_RGB24), drawing the way
// a GDI device context does: pen lines and the ellipse are not smoothed,
// a one-pixel line leaves out its end pixel, texts are laid on a cell
// filled with the brush. Pixel reads and writes go straight to the image
// data. The drawing of each operation is collected as damage so that a
// window can send on only what changed.
class CairoCanvas final : public Canvas {
 public:
  using DamageRect = Rect;

  // A black image of this size. Throws std::runtime_error when Cairo
  // cannot make it (no memory, a side beyond Cairo's limit).
  CairoCanvas(int width, int height);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  // A new black image; pen, brush and font stay as they were.
  void Resize(int width, int height);

  // The image, with every pixel written so far made known to Cairo, ready
  // to be painted from or saved. Valid until the next Resize.
  cairo_surface_t* CairoSurface();
  // The bounds of everything drawn since the last call (the whole image
  // after a resize), clipped to the image; then starts afresh.
  DamageRect TakeDamage();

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

 private:
  void Adopt(cairo_surface_t* image);
  void Destroy();
  void ApplyFont();
  // Direct pixel access and Cairo drawing must not overlap: Cairo is told
  // about written pixels before it draws, and has finished drawing before
  // pixels are touched.
  void BeginPixelAccess() const;
  void EndPixelAccess();
  void Damage(long long x1, long long y1, long long x2, long long y2);
  void SetSource(TColor color);

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  unsigned char* data_ = nullptr;
  int stride_ = 0;

  mutable bool pixelAccess_ = false;
  bool pixelsWritten_ = false;

  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
  FontSpec font_{"Verdana", 16, false, clBlack};
  int penX_ = 0;
  int penY_ = 0;

  // Damage as corners [x1, x2) x [y1, y2); empty while x1 >= x2.
  int damageX1_ = 0, damageY1_ = 0, damageX2_ = 0, damageY2_ = 0;
};

// The family that text in `family` is drawn with: the family itself when
// fontconfig has it, else DejaVu Sans, which is close to Verdana in width.
std::string FontFamilyFor(const std::string& family);

}  // namespace mirvalo
