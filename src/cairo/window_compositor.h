#pragma once
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw/rect.h"
#include "core/window/saver_shell.h"
#include "core/window/window_layout.h"

namespace mirvalo {

class CairoCanvas;

// The picture half of a Linux shell window: what the window shows, laid
// once for X11's shared image and Wayland's buffers alike. The clock image
// (the core's canvas) lies at the top-left corner with black beyond it;
// over it, in this order, the link's letters, the date panel and the
// link's hint. It keeps the parts of the window still to be put on the
// screen; the shell puts them there its own way, piece by piece.
class WindowCompositor : public ShellWindow {
 public:
  WindowCompositor(std::unique_ptr<CairoCanvas> canvas, Size client, int dpi);
  ~WindowCompositor() override;

  Size ClientSize() const override { return client_; }
  int PixelsPerInch() const override { return dpi_; }
  PictureCanvas& Picture() override;
  // Throws std::runtime_error when the image cannot be had; the window
  // then shows black and goes on safely.
  void SetPictureSize(Size size) override;
  void SetPanelText(const std::string& text) override;
  Size LinkTextSize() const override;
 protected:
  // Shows the link's hint as a part of the window, for a pointer at (x, y);
  // nullopt takes it away.
  void SetHint(std::optional<std::string_view> text, int x, int y);
  // The window now has this size in pixels at this resolution: everything
  // is laid again and shown afresh. Throws as SetPictureSize does.
  void SetClientSize(Size size, int dpi);
  // A part of the window to be put on the screen again.
  void Repaint(const Rect& rect);
  void AddChanged(const std::vector<Rect>& changed);
  const std::vector<Rect>& Pending() const { return pending_; }
  void ClearPending() { pending_.clear(); }

  // A piece of the window that shows one thing: the image's pixels as
  // they are, the black beyond the image, or the image with other parts
  // over it, which PaintOver paints.
  struct Piece {
    enum class Kind { Image, Beyond, Overlaid };
    Kind kind;
    Rect rect;
  };
  std::vector<Piece> Split(const Rect& part) const;
  // Paints the image and the parts over it within `piece` into a black
  // target whose top-left pixel is the window's (left, top).
  void Paint(cairo_t* cr, const Rect& piece, int left, int top) const;
  // Paints only the parts over the image, for a target that holds the
  // image's pixels (and black beyond them) already.
  void PaintOver(cairo_t* cr, const Rect& piece, int left, int top) const;

  CairoCanvas& Canvas() { return *canvas_; }

  // The parts over the image, bottom first, for a shell whose window
  // system lays them over the image itself.
  enum class Part { Link, Panel, Hint };
  static constexpr Part kParts[] = {Part::Link, Part::Panel, Part::Hint};
  // Where a part lies (empty while it is not shown) and the text it
  // shows: at one size and resolution of the window, the same look means
  // the same pixels.
  struct PartLook {
    Rect rect;
    std::string text;
    bool operator==(const PartLook&) const = default;
  };
  PartLook Look(Part part) const;
  // Paints one part alone, in a target whose top-left pixel is the
  // window's (left, top); the label's letters on what lies there already.
  void PaintPart(Part part, cairo_t* cr, int left, int top) const;

 private:
  Rect LabelRect() const { return layout_.LinkRect(labelSize_); }
  Rect HintRect() const { return hint_ ? hint_->box : Rect{}; }
  void Relayout();
  void PaintLabel(cairo_t* cr, int left, int top) const;
  void PaintPanel(cairo_t* cr, int left, int top) const;

  int dpi_;
  Size client_;
  std::unique_ptr<CairoCanvas> canvas_;
  WindowLayout layout_;
  Size labelSize_;
  std::string panelText_;
  std::string hintText_;
  std::optional<HintLayout> hint_;
  std::vector<Rect> pending_;
};

// Paints the link's hint as `hint` lays it out.
// Paints the link's hint as `hint` lays it out, in a target whose top-left
// pixel is (left, top) in the hint's coordinates.
void PaintHint(cairo_t* cr, const HintLayout& hint, std::string_view text, int left, int top);

}  // namespace mirvalo
