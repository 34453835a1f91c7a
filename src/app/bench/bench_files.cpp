/*
 * Writes a run's summary and rows to the given stream, either as flat CSV or as a nested JSON
 * document. Both walk the shared tables stage_columns and peer_columns, whose entries pair a name
 * with a pointer to member, so that names and values stay in step. A row without peer figures
 * keeps its full number of fields in the CSV, left empty, while in the JSON its peer keys are
 * absent. Whether the CSV has peer columns at all is decided by the summary's peer_note, not by
 * the rows.
 */
#include "app/bench/bench_files.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "app/bench/bench_columns.h"

namespace {

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // The extra quote goes in ahead of the character itself, so a"b comes out as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csv_number(double value) {
    char text[32];
    // Six decimals of a millisecond keep a figure to the nanosecond.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// A figure's CSV fields, each after a comma, and their names.
std::string figure_names(std::string_view name) {
    // A column named abc gives ",abc_median_ms,abc_min_ms,abc_max_ms"; csv_figures writes its
    // values by position, so the two must keep the same order.
    const std::string n(name);
    return "," + n + "_median_ms," + n + "_min_ms," + n + "_max_ms";
}

std::string csv_figures(const StageFigures& figures) {
    return "," + csv_number(figures.median_ms) + "," + csv_number(figures.min_ms) + "," +
           csv_number(figures.max_ms);
}

nlohmann::json json_figures(const StageFigures& figures) {
    // nlohmann::json makes an object of a brace list only when each element is a pair starting
    // with a string; anything else in the list would turn it into an array.
    return {{"median_ms", figures.median_ms}, {"min_ms", figures.min_ms}, {"max_ms", figures.max_ms}};
}

}  // namespace

void write_bench_csv(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    const bool with_peer = summary.peer_note.has_value();
    out << "model,triangles,mode,mode_name,frames,threads";
    for (const StageColumn& column : stage_columns) out << figure_names(column.name);
    // The times of all peer columns come first and their ratios after them; the row loop below has
    // to make the same two passes in the same order.
    if (with_peer) {
        for (const PeerColumn& column : peer_columns) out << figure_names(column.name);
        for (const PeerColumn& column : peer_columns) out << ",ratio_" << column.name;
    }
    out << "\n";
    for (const BenchRow& row : rows) {
        out << csv_field(row.model) << "," << row.triangles << "," << static_cast<int>(row.mode) << ","
            << csv_field(trimmed_mode_name(row.mode)) << "," << summary.frames << "," << summary.threads;
        for (const StageColumn& column : stage_columns) {
            out << csv_figures(row.ours.*column.figures);
        }
        if (with_peer) {
            for (const PeerColumn& column : peer_columns) {
                if (!row.peer) {
                    // Three empty fields for median, minimum and maximum, as many as csv_figures
                    // writes, so that the ratios stay under their names.
                    out << ",,,";
                    continue;
                }
                out << csv_figures((*row.peer).*column.figures);
            }
            for (const PeerColumn& column : peer_columns) {
                const auto ratio = column_ratio(row, column);
                // A missing ratio leaves the field empty, which a reader can tell from a measured
                // 0.
                out << "," << (ratio ? csv_number(*ratio) : "");
            }
        }
        out << "\n";
    }
}

void write_bench_json(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows) {
    const BenchContext& context = summary.context;
    nlohmann::json document = {{"frames", summary.frames}, {"rounds", bench_rounds}, {"threads", summary.threads}};
    // Frames, rounds and threads stand here as well as at the top level, so the context object
    // describes the run by itself.
    document["context"] = {{"program", "quoravel"},
                           {"version", context.version},
                           {"build_type", context.build_type},
                           {"compiler", context.compiler},
                           {"processor", context.processor},
                           {"logical_cpus", context.logical_cpus},
                           {"affinity_cpus", context.affinity_cpus},
                           {"date", context.date},
                           {"seed", context.seed},
                           {"frames", summary.frames},
                           {"rounds", bench_rounds},
                           {"threads", summary.threads}};
    // Without a peer the key is left out, not written as null.
    if (summary.peer_note) {
        document["peer"] = {{"note", *summary.peer_note}, {"all_threads", summary.peer_all_threads}};
    }
    // Set to an array before the loop, so that a run without rows still yields [] where an
    // untouched key would be null. The reference lets the loop fill the array inside document
    // directly.
    nlohmann::json& json_rows = document["rows"] = nlohmann::json::array();
    for (const BenchRow& row : rows) {
        nlohmann::json entry = {{"model", row.model},
                                {"triangles", row.triangles},
                                {"mode", static_cast<int>(row.mode)},
                                {"mode_name", trimmed_mode_name(row.mode)}};
        for (const StageColumn& column : stage_columns) entry[column.name] = json_figures(row.ours.*column.figures);
        if (row.peer) {
            for (const PeerColumn& column : peer_columns) {
                entry[column.name] = json_figures((*row.peer).*column.figures);
                // The ratio and its spread over the rounds are written together or not at all, so
                // an entry can hold peer times and still lack both ratio keys.
                if (const auto ratio = column_ratio(row, column)) {
                    const RatioSpread& spread = (*row.peer).*column.ratio_spread;
                    entry[std::string("ratio_") + column.name] = *ratio;
                    entry[std::string("ratio_") + column.name + "_rounds"] = {{"low", spread.low}, {"high", spread.high}};
                }
            }
        }
        json_rows.push_back(std::move(entry));
    }
    out << document.dump(2) << "\n";
}
