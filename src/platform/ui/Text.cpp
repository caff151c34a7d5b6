// Text: word wrapping, alignment and rich-text runs drawn with the UI fonts.
#include "platform/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {

// Draw turns the string into styled runs, BreakLines cuts those into measured pieces grouped by
// line, and each piece that isn't a space is then emitted in local units before MapLocal moves the
// whole batch into place. Pieces point at their run rather than copying its style, so the vector
// of runs must stay alive and unresized while the lines are in use. Nothing is kept between calls:
// a changed text, size or rectangle shows at the next Draw.
struct Piece {
    std::string text;
    const TextRun* run = nullptr;
    float width = 0.0f;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

// Measuring and drawing both choose the face here, so the widths used for wrapping match the
// glyphs drawn. Without a bold face, bold runs are measured in the regular one.
ImFont* FontFor(const UiDrawContext& context, const TextRun& run) {
    return run.bold && context.bold ? context.bold : context.regular;
}

float Measure(const UiDrawContext& context, const TextRun& run, const std::string& text) {
    return FontFor(context, run)
        ->CalcTextSizeA(run.size, FLT_MAX, 0.0f, text.data(), text.data() + text.size())
        .x;
}

// A piece is a stretch of spaces or of other characters within one run, so a line may also break
// where the style changes. A piece wider than maxWidth isn't split; it overflows on a line of its
// own.
std::vector<Line> BreakLines(const UiDrawContext& context, const std::vector<TextRun>& runs, float maxWidth,
                             bool wrap, float baseSize) {
    std::vector<Line> lines(1);
    auto add = [&](Piece piece) {
        Line* line = &lines.back();
        // Spaces never start a new line. With maxWidth 100 and pieces of 60, 10 (space) and 50,
        // the last would reach 120, so the space is trimmed, leaving a width of 60 for alignment,
        // and the 50 moves down.
        if (wrap && !piece.space && !line->pieces.empty() && line->width + piece.width > maxWidth) {
            while (!line->pieces.empty() && line->pieces.back().space) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            // Growing the vector may move its elements, so the pointer is taken again.
            line = &lines.back();
        }
        if (piece.space && line->pieces.empty() && lines.size() > 1 && wrap) return;  // no leading blank
        line->width += piece.width;
        line->height = std::max(line->height, piece.run->size);
        line->pieces.push_back(std::move(piece));
    };
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char ch = run.text[i];
            if (ch == '\n') {
                // A blank line has no piece to give it a height, so it takes the size of the run
                // holding the newline.
                if (lines.back().height == 0.0f) lines.back().height = run.size;
                lines.emplace_back();
                ++i;
                continue;
            }
            const bool space = ch == ' ';
            std::size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            Piece piece{run.text.substr(i, j - i), &run, 0.0f, space};
            piece.width = Measure(context, run, piece.text);
            add(std::move(piece));
            i = j;
        }
    }
    // This catches a last line left without pieces, as after a trailing newline.
    for (Line& line : lines)
        if (line.height == 0.0f) line.height = baseSize;
    return lines;
}

}  // namespace

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    // Zero is kept out; BreakLines reads a zero line height as not yet set.
    v("fontSize", fontSize, Above(0).AtMost(1000));
    v("alignment", alignment);
    v("richText", richText);
    v("bold", bold);
    v("wrap", wrap);
}

namespace {
// ImGui truncates where a run starts to whole units; on a world canvas, whose units are metres, that
// would move labels by up to a metre, so the vertices are put back where they were asked for.
void AddTextAt(ImDrawList* list, ImFont* font, float size, ImVec2 pos, ImU32 col, const char* b,
               const char* e) {
    // Only vertices added from here on are shifted, leaving earlier text in the list alone.
    const int first = list->VtxBuffer.Size;
    list->AddText(font, size, pos, col, b, e);
    const float dx = pos.x - std::trunc(pos.x), dy = pos.y - std::trunc(pos.y);
    for (int i = first; i < list->VtxBuffer.Size; ++i) {
        list->VtxBuffer[i].pos.x += dx;
        list->VtxBuffer[i].pos.y += dy;
    }
}
}  // namespace

void Text::Methods(MethodTable& m) {
    m("SetText", &Text::SetText);
}

void Text::Draw(UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    const Color c = DrawColour();
    if (!rt || c.a <= 0.0f || text.empty() || !context.regular) return;
    const Rect r = rt->rect();

    const TextRun base{"", c, fontSize, bold};
    std::vector<TextRun> runs;
    if (richText) {
        runs = ParseRichText(text, base);
    } else {
        runs.push_back(base);
        runs.back().text = text;
    }
    const std::vector<Line> lines = BreakLines(context, runs, r.width, wrap, fontSize);

    float total = 0.0f;
    for (const Line& line : lines) total += line.height;
    // This relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7,
    // giving column 1 and row 2.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Local y runs up; ImGui's (what we emit in) runs down, so tops are negated below.
    float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);

    const int start = context.VertexCount();
    for (const Line& line : lines) {
        float x =
            column == 0 ? r.xMin() : (column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width);
        for (const Piece& piece : line.pieces) {
            const TextRun& run = *piece.run;
            // Smaller runs sit on the line's bottom rather than its top.
            const ImVec2 pos(x, -top + (line.height - run.size));
            const ImU32 col = UiDrawContext::Pack(run.colour);
            ImFont* font = FontFor(context, run);
            const char* b = piece.text.data();
            const char* e = b + piece.text.size();
            if (!piece.space) {
                AddTextAt(context.list, font, run.size, pos, col, b, e);
                // At size 50 the second copy sits 2 units to the right; the advance to the next
                // piece stays the same.
                if (run.bold && !context.bold)  // no bold face: thicken by a second pass
                    AddTextAt(context.list, font, run.size, ImVec2(pos.x + run.size * 0.04f, pos.y), col, b,
                              e);
            }
            x += piece.width;
        }
        top -= line.height;
    }
    context.MapLocal(start, object().transform().LocalToWorldMatrix());
}

}  // namespace engine
