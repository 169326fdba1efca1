#include "print/pdf_pages.h"

#if KV_PDF
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#endif

#if KV_PDF && defined(__SANITIZE_ADDRESS__)
// Fontconfig and pango keep their font caches for the life of the process
// by design; the leak checker of a sanitized build is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\nleak:libglib\nleak:libharfbuzz\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace kv {

#if KV_PDF

namespace {

constexpr const char* kBodyFont = "DejaVu Sans Mono, monospace";
constexpr double kRuleWidth = 0.6;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

PangoFontDescription* FontOf(bool bold) {
  PangoFontDescription* font = pango_font_description_from_string(kBodyFont);
  pango_font_description_set_size(font, static_cast<int>(kFontPoints * PANGO_SCALE));
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  return font;
}

}  // namespace

bool PdfAvailable() { return true; }

std::string PagesAsPdf(const std::vector<PagedDocument>& documents, Paper paper,
                       const std::string& title) {
  std::string bytes;
  const PaperSize size = SizeOf(paper);
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, size.width, size.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "kv print");
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted metrics, so every character takes the same advance and the
  // columns of the text line up as they do on the screen.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  // Font sizes in points on a surface measured in points.
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
  pango_layout_context_changed(layout);
  PangoFontDescription* body = FontOf(false);
  PangoFontDescription* bold = FontOf(true);

  // The page's columns stand in the middle of the paper.
  pango_layout_set_font_description(layout, body);
  pango_layout_set_text(layout, "0000000000", -1);
  PangoRectangle ink{}, logical{};
  pango_layout_get_extents(layout, &ink, &logical);
  const double column_width = static_cast<double>(logical.width) / PANGO_SCALE / 10.0;
  const double left = (size.width - column_width * kPageColumns) / 2;

  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PagedDocument& document : documents) {
    for (const Page& page : document.pages) {
      for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const PageLine& line = page.lines[i];
        const double top = kTopMargin + kLinePitch * static_cast<double>(i);
        if (line.role == LineRole::Rule) {
          cairo_set_line_width(cr, kRuleWidth);
          cairo_move_to(cr, left, top + kLinePitch / 2);
          cairo_line_to(cr, left + column_width * kPageColumns, top + kLinePitch / 2);
          cairo_stroke(cr);
          continue;
        }
        if (line.text.find_first_not_of(' ') == std::string::npos) continue;
        const bool strong = line.role == LineRole::Title || line.role == LineRole::Heading;
        pango_layout_set_font_description(layout, strong ? bold : body);
        pango_layout_set_text(layout, line.text.c_str(), static_cast<int>(line.text.size()));
        cairo_move_to(cr, left, top);
        pango_cairo_show_layout(cr, layout);
      }
      cairo_show_page(cr);
    }
  }
  pango_font_description_free(bold);
  pango_font_description_free(body);
  cairo_font_options_destroy(options);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool good = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return good ? bytes : std::string();
}

#else

bool PdfAvailable() { return false; }

std::string PagesAsPdf(const std::vector<PagedDocument>&, Paper, const std::string&) { return {}; }

#endif

}  // namespace kv
