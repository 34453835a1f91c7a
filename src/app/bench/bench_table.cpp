/*
 * Prints the rows as aligned text columns beneath a few lines that explain the figures. Each cell,
 * header included, is first made as a string, because the column widths must be known before the
 * first table line goes out. header and cells_of have to build the same number of cells in the
 * same order, both steered by with_peer, since widths and padding go by position.
 */
#include "app/bench/bench_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/bench/bench_columns.h"

namespace {

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string median_and_min(const StageFigures& figures) {
    // Median 2.5, minimum 2 and maximum 3 come out as "2.500 / 2.000 50%".
    return fixed(figures.median_ms, 3) + " / " + fixed(figures.min_ms, 3) + " " +
           fixed(100 * round_spread(figures), 0) + "%";
}

using Cells = std::vector<std::string>;

Cells header(bool with_peer, unsigned peer_all_threads) {
    Cells cells = {"mode", "model", "triangles"};
    for (const StageColumn& column : stage_columns) cells.push_back(std::string(column.name) + " ms");
    if (with_peer) {
        const std::string all = std::to_string(peer_all_threads) + " threads";
        // Four fixed names for the cells cells_of adds by looping over peer_columns twice, times
        // and then ratios. They fit only while that table holds two entries, the one-thread peer
        // first.
        cells.insert(cells.end(), {"peer 1 thread ms", "peer " + all + " ms", "ratio 1", "ratio " + all});
    }
    return cells;
}

Cells cells_of(const BenchRow& row, bool with_peer) {
    Cells cells = {std::to_string(static_cast<int>(row.mode)) + " " + trimmed_mode_name(row.mode),
                   model_label(row.model), std::to_string(row.triangles)};
    for (const StageColumn& column : stage_columns) cells.push_back(median_and_min(row.ours.*column.figures));
    if (!with_peer) return cells;
    for (const PeerColumn& column : peer_columns) {
        // The dash keeps the row as long as the header when this row has no peer figures.
        cells.push_back(row.peer ? median_and_min((*row.peer).*column.figures) : "-");
    }
    for (const PeerColumn& column : peer_columns) {
        const auto ratio = column_ratio(row, column);
        if (!ratio) {
            cells.push_back("-");
            continue;
        }
        // Reads row.peer without a test of its own, relying on column_ratio to give a value only
        // when the peer is there.
        const RatioSpread& spread = (*row.peer).*column.ratio_spread;
        cells.push_back(fixed(*ratio, 3) + " (" + fixed(spread.low, 3) + "-" + fixed(spread.high, 3) + ")");
    }
    return cells;
}

}  // namespace

void write_bench_table(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    const bool with_peer = summary.peer_note.has_value();
    // frames is unsigned, so 0 would wrap here; parse_bench_options accepts no count below 1.
    out << "Frames 0 to " << summary.frames - 1 << " (counter modulo 256), " << bench_rounds
        << " rounds, median / minimum in ms per frame and the rounds' spread, (maximum - minimum) / minimum, "
        << summary.threads
        << (summary.threads == 1 ? " thread" : " threads") << "\n"
        << "Yardstick: ms per depth-tested pass over the view's 540,000 pixels in the same buffers, right before each "
           "round; the program's code does not change it, the machine does\n"
        << "Compute: ms per chain of 100,000 dependent multiplies in registers, touching no memory, beside the "
           "yardstick; slow with it, the processor ran slower; fast while it is slow, the memory was\n";
    if (with_peer) {
        out << "Peer: " << *summary.peer_note << "\n"
            << "Ratio: our clear + vertex + faces over the peer's clear + draw + finish, by median (lowest-highest "
               "of the rounds, each of ours over the peer's round right after it)\n";
    }
    std::vector<Cells> table = {header(with_peer, summary.peer_all_threads)};
    for (const BenchRow& row : rows) table.push_back(cells_of(row, with_peer));
    // Sized by the header, so no row may have more cells than it has.
    std::vector<std::size_t> widths(table.front().size(), 0);
    for (const Cells& cells : table) {
        for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    }
    for (const Cells& cells : table) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Names to the left, figures to the right.
            const std::string padding(widths[i] - cells[i].size(), ' ');
            // Columns 0 and 1, the mode and the model, are padded after the text, all others
            // before it, which lines up the last digits.
            line += i < 2 ? cells[i] + padding : padding + cells[i];
            if (i + 1 < cells.size()) line += "  ";
        }
        // On a line of blanks alone find_last_not_of gives npos; adding 1 wraps to 0, and the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    }
}
