/*
 * Cuts the text that the log wrote into records, and a record into lines, fields, tags and stack
 * frames, for the log tests to compare. SplitRecords takes the whole output and reports malformed
 * text as a test failure. The readers of a single record work line by line through Lines and fail
 * no test themselves: a missing field or tags line comes back as none, a missing trace as an empty
 * list. Escapes stay as written, so callers compare with the escaped form.
 */
#include "LogTestSupport.h"

#include <gtest/gtest.h>

namespace diagnostics_test {

namespace {

constexpr std::string_view Start = "[QuarnLog]\n";
constexpr std::string_view End = "[/QuarnLog]\n";

}  // namespace

std::vector<std::string> SplitRecords(std::string_view output) {
    std::vector<std::string> records;
    while (!output.empty()) {
        if (!output.starts_with(Start)) {
            ADD_FAILURE() << "expected a record start at: " << output.substr(0, 80);
            break;
        }
        const std::size_t end = output.find(End);
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "record without end marker: " << output.substr(0, 80);
            break;
        }
        const std::size_t recordLength = end + End.size();
        records.emplace_back(output.substr(0, recordLength));
        if (output.substr(recordLength, 1) != "\n") {
            ADD_FAILURE() << "record not followed by an empty line";
        }
        // Without the min, output that ends right after the end marker would ask for one character
        // more than is left, which is undefined for remove_prefix.
        output.remove_prefix(std::min(output.size(), recordLength + 1));
    }
    return records;
}

std::vector<std::string> Lines(std::string_view record) {
    std::vector<std::string> lines;
    while (!record.empty()) {
        const std::size_t end = record.find('\n');
        lines.emplace_back(record.substr(0, end));
        // A final line without a line feed takes the rest; text ending in one adds no empty last
        // line.
        record.remove_prefix(end == std::string_view::npos ? record.size() : end + 1);
    }
    return lines;
}

std::optional<std::string> Field(std::string_view record, std::string_view name) {
    const std::string prefix = "\t\"" + std::string(name) + "\": \"";
    for (const std::string& line : Lines(record)) {
        if (line.starts_with(prefix)) {
            std::string_view value(line);
            value.remove_prefix(prefix.size());
            if (value.ends_with(",")) {
                value.remove_suffix(1);
            }
            if (value.ends_with("\"")) {
                // Takes off a single quote, so a value that ends in an escaped quote keeps it.
                value.remove_suffix(1);
            }
            return std::string(value);
        }
    }
    return std::nullopt;
}

std::optional<std::string> TagsText(std::string_view record) {
    constexpr std::string_view prefix = "\t\"tags\": [";
    for (const std::string& line : Lines(record)) {
        if (line.starts_with(prefix) && line.ends_with("],")) {
            // The 2 is for the closing "],"; for an empty list the length comes to 0 and the
            // result is an empty string, not none.
            return line.substr(prefix.size(), line.size() - prefix.size() - 2);
        }
    }
    return std::nullopt;
}

std::vector<std::string> Frames(std::string_view record) {
    std::vector<std::string> frames;
    bool inTrace = false;
    for (const std::string& line : Lines(record)) {
        if (line == "\t\"stackTrace\": [") {
            inTrace = true;
        } else if (inTrace && line == "\t],") {
            break;
        } else if (inTrace) {
            std::string_view frame(line);
            frame.remove_prefix(std::min<std::size_t>(3, frame.size()));  // two tabs and '"'
            if (frame.ends_with(",")) {
                frame.remove_suffix(1);
            }
            if (frame.ends_with("\"")) {
                frame.remove_suffix(1);
            }
            frames.emplace_back(frame);
        }
    }
    return frames;
}

}  // namespace diagnostics_test
