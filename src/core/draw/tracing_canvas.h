#pragma once
#include <ostream>

#include "canvas.h"

namespace mirvalo {

// Passes every operation on to another canvas and writes it to a stream,
// one line each, in the form `mirvalo-render --ops` prints:
//
//   fill X1 Y1 X2 Y2 #rrggbb          (brush colour)
//   pen #rrggbb WIDTH                 (only when colour or width changes)
//   moveto X Y
//   lineto X Y
//   aaline #rrggbb X0 Y0 X1 Y1
//   font NAME HEIGHT_PX bold|regular #rrggbb   (only when the font changes)
//   text X Y TEXT
//   ellipse X1 Y1 X2 Y2
//
// Pixel reads and writes pass through unrecorded: the anti-aliased line
// is recorded as the one operation it is. The pen starts as a device
// context's does, black and one pixel wide, so the first change from that
// shows; the font is compared with the inner canvas's own.
class TracingCanvas final : public Canvas {
 public:
  TracingCanvas(Canvas& inner, std::ostream& out) : inner_(inner), out_(out) {}

  TColor ReadPixel(int x, int y) override { return inner_.ReadPixel(x, y); }
  void WritePixel(int x, int y, TColor color) override { inner_.WritePixel(x, y, color); }

  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(TColor color) override;
  void SetFont(const FontSpec& font) override;
  const FontSpec& Font() const override { return inner_.Font(); }

  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) override;

 private:
  void WritePen();

  Canvas& inner_;
  std::ostream& out_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
};

}  // namespace mirvalo
