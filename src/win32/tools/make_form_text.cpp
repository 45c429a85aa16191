// Writes the text description of the saver window's form: the window, its
// children and their properties, in the form-file notation of the toolkit
// the window was designed with. Every size, colour, font and text comes
// from the layout that the shell itself builds the window from.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "win32/font_charsets.h"
#include "core/clock/layout.h"

namespace {

using namespace mirvalo;
namespace L = mirvalo::layout;

// The panel's Left and Top are written as fixed numbers next to its right and bottom anchors. A
// layout change that breaks the sum stops the build, so no description can come out with the panel
// away from its corner.
static_assert(L::kPanelDesignLeft + L::kPanelWidth == L::kDesignClientWidth &&
                  L::kPanelDesignTop + L::kPanelHeight == L::kDesignClientHeight,
              "the date panel is anchored to the bottom-right corner of the design client area");

// A quote inside the text is doubled, so it's becomes 'it''s', and an empty text becomes a bare
// pair of quotes.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// A colour without a case here is written as a dollar sign and eight hex digits, zero-padded:
// 0x12AB gives $000012AB. With the closing zero that takes ten of the buffer's sixteen bytes.
std::string ColourName(TColor c) {
  switch (c) {
    case clBlack:
      return "clBlack";
    case clSilver:
      return "clSilver";
    case clGreen:
      return "clGreen";
    case clGray:
      return "clGray";
    default: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(c));
      return hex;
    }
  }
}

// A charset without a name here is written as its decimal number.
std::string CharsetName(int charset) {
  switch (charset) {
    case win32::charsets::kDefault:
      return "DEFAULT_CHARSET";
    case win32::charsets::kEastEurope:
      return "EASTEUROPE_CHARSET";
    default:
      return std::to_string(charset);
  }
}

// Collects the form's text in memory, indented two spaces for each open object. Each Begin needs
// its own End: an extra End would make depth_ negative, and the cast in Line would turn that into
// an enormous indent.
class FormWriter {
 public:
  void Begin(std::string_view name, std::string_view type) {
    Line() << "object " << name << ": " << type << '\n';
    ++depth_;
  }
  void End() {
    // The depth drops before the line is written, so that "end" lines up with its "object" line.
    --depth_;
    Line() << "end\n";
  }
  // The value goes out as it stands: callers pass texts through Quoted, while identifiers, sets
  // and numbers stay bare.
  void Property(std::string_view name, std::string_view value) {
    Line() << name << " = " << value << '\n';
  }
  void Property(std::string_view name, int value) { Property(name, std::to_string(value)); }
  void Font(const FontSpec& font, int charset) {
    Property("Font.Charset", CharsetName(charset));
    Property("Font.Color", ColourName(font.color));
    // Negative, because in Windows font heights a negative number means the character height and a
    // positive one the whole cell: 13 pixels are written as -13.
    Property("Font.Height", -font.heightPx);
    Property("Font.Name", Quoted(font.name));
    Property("Font.Style", font.bold ? "[fsBold]" : "[]");
  }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream& Line() {
    out_ << std::string(static_cast<std::size_t>(depth_) * 2, ' ');
    return out_;
  }
  std::ostringstream out_;
  int depth_ = 0;
};

// The children are written between the form's own Begin and its End at the bottom, which is what
// nests them in it. The event handler names are plain literals that nothing here checks against
// the layout.
std::string FormText() {
  FormWriter f;
  f.Begin("scrnsave", "Tscrnsave");
  f.Property("Left", 0);
  f.Property("Top", 0);
  f.Property("BorderStyle", "bsNone");
  f.Property("Caption", Quoted(L::kWindowCaption));
  f.Property("ClientHeight", L::kDesignClientHeight);
  f.Property("ClientWidth", L::kDesignClientWidth);
  f.Property("Color", ColourName(L::kWindowColor));
  f.Property("Cursor", "crCross");
  f.Property("DefaultMonitor", "dmDesktop");
  f.Font(L::kWindowFont, win32::charsets::kEastEurope);
  f.Property("FormStyle", "fsStayOnTop");
  f.Property("KeyPreview", "True");
  f.Property("OldCreateOrder", "False");
  f.Property("ShowHint", "True");
  f.Property("Visible", "True");
  f.Property("OnClick", "FormClick");
  f.Property("OnCreate", "FormCreate");
  f.Property("OnKeyPress", "FormKeyPress");
  f.Property("OnMouseWheelDown", "FormMouseWheelDown");
  f.Property("OnMouseWheelUp", "FormMouseWheelUp");
  f.Property("OnResize", "FormResize");
  f.Property("OnShow", "FormShow");
  f.Property("PixelsPerInch", L::kDesignDpi);
  f.Property("TextHeight", L::kWindowTextHeight);

  f.Begin("imaHodiny", "TImage");
  f.Property("Left", 0);
  f.Property("Top", 0);
  f.Property("Width", L::kImageDesignWidth);
  f.Property("Height", L::kImageDesignHeight);
  f.Property("Align", "alCustom");
  f.Property("OnClick", "imaHodinyClick");
  f.Property("OnMouseDown", "imaHodinyMouseDown");
  f.Property("OnMouseMove", "imaHodinyMouseMove");
  f.End();

  f.Begin("tirvolab", "TLabel");
  f.Property("Left", L::kLinkLeft);
  f.Property("Top", L::kLinkTop);
  f.Property("Width", L::kLinkDesignWidth);
  f.Property("Height", L::kLinkDesignHeight);
  f.Property("Cursor", "crHandPoint");
  f.Property("Hint", Quoted(L::kLinkHint));
  f.Property("Caption", Quoted(L::kSponsorDomain));
  f.Font(L::kLinkFont, win32::charsets::kEastEurope);
  f.Property("ParentFont", "False");
  f.Property("Transparent", "True");
  f.Property("OnClick", "tirvolabClick");
  f.End();

  f.Begin("datepan", "TPanel");
  f.Property("Left", L::kPanelDesignLeft);
  f.Property("Top", L::kPanelDesignTop);
  f.Property("Width", L::kPanelWidth);
  f.Property("Height", L::kPanelHeight);
  f.Property("Cursor", "crArrow");
  f.Property("Anchors", "[akRight, akBottom]");
  f.Property("BevelOuter", "bvNone");
  f.Property("Caption", Quoted(L::kPanelDesignText));
  f.Property("Color", ColourName(L::kPanelColor));
  f.Font(L::kPanelFont, win32::charsets::kDefault);
  f.Property("ParentFont", "False");
  f.Property("TabOrder", 0);
  f.Property("OnClick", "datepanClick");
  f.End();

  f.Begin("casovac", "TTimer");
  f.Property("Interval", L::kTimerIntervalMs);
  f.Property("OnTimer", "casovacTimer");
  f.End();

  // Closes the form itself and brings the depth back to zero.
  f.End();
  return f.Text();
}

}  // namespace

// Exit codes: 2 for a wrong call, 1 when the output cannot be written, 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_form_text OUTPUT.txt\n");
    return 2;
  }
  const std::string text = FormText();
  // Binary mode keeps each line end a single byte on Windows too.
  std::ofstream file(argv[1], std::ios::binary);
  file << text;
  // This also catches a failed open, as the stream stays in its failed state through the write.
  if (!file) {
    std::fprintf(stderr, "make_form_text: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
