#include "app/bench/bench_chart.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/bench/bench_columns.h"

namespace {

constexpr int bar_width = 28;
constexpr int bar_gap = 12;
constexpr int panel_left = 70;  // room for the millisecond labels
constexpr int panel_top = 30;   // room for the panel's title
constexpr int plot_height = 220;
constexpr int panel_height = panel_top + plot_height + 40;
constexpr int legend_height = 40;

struct StageStyle {
    StageFigures FrameFigures::*figures;
    const char* label;
    const char* colour;
};

// Stacked from the bottom in the order a frame runs them.
constexpr StageStyle stages[] = {
    {&FrameFigures::clear, "clear", "#8da0cb"},
    {&FrameFigures::vertex, "vertex work", "#66c2a5"},
    {&FrameFigures::faces, "faces", "#fc8d62"},
    {&FrameFigures::present, "presentation", "#e78ac3"},
};
constexpr const char* peer_colour = "#222222";

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Model names come from the command line; the few characters XML reserves are escaped.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The rows of one model, in the order they were timed.
std::vector<std::vector<const BenchRow*>> panels_of(const std::vector<BenchRow>& rows) {
    std::vector<std::vector<const BenchRow*>> panels;
    for (const BenchRow& row : rows) {
        if (panels.empty() || panels.back().front()->model != row.model) panels.emplace_back();
        panels.back().push_back(&row);
    }
    return panels;
}

double panel_scale_ms(const std::vector<const BenchRow*>& panel) {
    double highest = 0;
    for (const BenchRow* row : panel) {
        double stacked = 0;
        for (const StageStyle& stage : stages) stacked += (row->ours.*stage.figures).median_ms;
        highest = std::max(highest, stacked);
        if (row->peer) highest = std::max(highest, row->peer->one_thread.median_ms);
    }
    return highest > 0 ? highest * 1.1 : 1.0;
}

void write_panel(std::ostream& out, const std::vector<const BenchRow*>& panel, int top) {
    const BenchRow& first = *panel.front();
    const double scale_ms = panel_scale_ms(panel);
    const int base = top + panel_top + plot_height;
    const auto y_of = [&](double ms) { return base - static_cast<double>(plot_height) * ms / scale_ms; };
    out << "<text x=\"" << panel_left << "\" y=\"" << top + 18 << "\" font-weight=\"bold\">"
        << escaped(model_label(first.model)) << ", " << first.triangles << " triangles</text>\n";
    for (const double fraction : {0.0, 0.5, 1.0}) {
        const double ms = scale_ms * fraction;
        out << "<line x1=\"" << panel_left - 4 << "\" x2=\"" << panel_left + panel.size() * (bar_width + bar_gap)
            << "\" y1=\"" << y_of(ms) << "\" y2=\"" << y_of(ms) << "\" stroke=\"#cccccc\"/>\n"
            << "<text x=\"" << panel_left - 8 << "\" y=\"" << y_of(ms) + 4 << "\" text-anchor=\"end\">" << number(ms)
            << " ms</text>\n";
    }
    for (std::size_t i = 0; i < panel.size(); ++i) {
        const BenchRow& row = *panel[i];
        const int x = panel_left + bar_gap / 2 + static_cast<int>(i) * (bar_width + bar_gap);
        double stacked = 0;
        for (const StageStyle& stage : stages) {
            const double ms = (row.ours.*stage.figures).median_ms;
            out << "<rect x=\"" << x << "\" y=\"" << y_of(stacked + ms) << "\" width=\"" << bar_width
                << "\" height=\"" << y_of(stacked) - y_of(stacked + ms) << "\" fill=\"" << stage.colour
                << "\"><title>" << escaped(trimmed_mode_name(row.mode)) << ": " << stage.label << " "
                << number(ms) << " ms</title></rect>\n";
            stacked += ms;
        }
        if (row.peer) {
            const double peer_y = y_of(row.peer->one_thread.median_ms);
            out << "<line x1=\"" << x - 3 << "\" x2=\"" << x + bar_width + 3 << "\" y1=\"" << peer_y << "\" y2=\""
                << peer_y << "\" stroke=\"" << peer_colour << "\" stroke-width=\"3\"><title>peer, 1 thread: "
                << number(row.peer->one_thread.median_ms) << " ms</title></line>\n";
        }
        out << "<text x=\"" << x + bar_width / 2 << "\" y=\"" << base + 16 << "\" text-anchor=\"middle\">"
            << static_cast<int>(row.mode) << "</text>\n";
    }
    out << "<text x=\"" << panel_left << "\" y=\"" << base + 34 << "\" fill=\"#666666\">render mode</text>\n";
}

}  // namespace

void write_bench_chart(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    const auto panels = panels_of(rows);
    std::size_t widest = 1;
    for (const auto& panel : panels) widest = std::max(widest, panel.size());
    const int width = panel_left + static_cast<int>(widest) * (bar_width + bar_gap) + 20;
    const int legend_width = summary.peer_note ? 640 : 520;
    const int chart_width = std::max(width, legend_width);
    const int height = legend_height + static_cast<int>(panels.size()) * panel_height;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << chart_width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    int legend_x = 10;
    for (const StageStyle& stage : stages) {
        out << "<rect x=\"" << legend_x << "\" y=\"12\" width=\"14\" height=\"14\" fill=\"" << stage.colour << "\"/>"
            << "<text x=\"" << legend_x + 20 << "\" y=\"24\">" << stage.label << "</text>\n";
        legend_x += 120;
    }
    if (summary.peer_note) {
        out << "<line x1=\"" << legend_x << "\" x2=\"" << legend_x + 16 << "\" y1=\"19\" y2=\"19\" stroke=\""
            << peer_colour << "\" stroke-width=\"3\"/><text x=\"" << legend_x + 22
            << "\" y=\"24\">peer, 1 thread</text>\n";
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        write_panel(out, panels[i], legend_height + static_cast<int>(i) * panel_height);
    }
    out << "</svg>\n";
}
