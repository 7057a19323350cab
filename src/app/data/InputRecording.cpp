/*
 * Turns a recorded game session into line-based text and back, so that a replay gets the same
 * inputs. FormatRecording writes the header, the state before frame 1, the frames and an end line;
 * ParseRecording walks such text once, keeping a pointer to the frame that the next records belong
 * to. Every line it reads becomes a Line, whose helpers check word counts and values and throw
 * ConfigError with the file and line number. Both directions share the event name table and
 * HeaderHash, so a change to the layout on one side needs the same change on the other.
 */
#include "app/data/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <system_error>

#include "app/data/ConfigError.h"
#include "platform/compat/FloatText.h"
#include "platform/io/Files.h"
#include "platform/io/JsonText.h"

namespace app {

using platform::ShortenForMessage;

// The same value is stamped into new headers by RecordingHeader's default and demanded by
// ReadHeader, so a build with another version string refuses recordings made by this one.
std::string_view GameVersion() { return COFFEE_VERSION; }

namespace {

using Kind = platform::QueuedInput::Kind;

// What one game can make: a whole autoplayed season is some 18,000 frames in 950 kB. A
// recording may hold 500,000 frames (over two hours at 60 frames a second, twice the longest
// season the season file allows), two million input events, 32 MiB, lines of 256 bytes (the
// longest the game writes is under 120): a file beyond them is no game's and is refused before
// it fills memory or plays for an hour.
constexpr size_t kMaxFileBytes = size_t{32} << 20;
constexpr int64_t kMaxFrames = 500000;
constexpr int64_t kMaxEvents = 2000000;
// Measured without the line break, and before the line is split, so comment lines are held to it
// too.
constexpr size_t kMaxLineBytes = 256;
constexpr float kMaxFrameSeconds = 1.0f;  // the window caps its steps at 0.1 s
constexpr float kMaxPixels = 1.0e6f;      // far beyond any screen, but finite
constexpr int kMaxFinger = 63;
constexpr int kMinScreen = 16, kMaxScreen = 8192;  // as --size takes them

struct EventName {
    Kind kind;
    std::string_view name;
};
// Used both ways: NameOf looks up the name to write, ReadFrameRecord the kind to read. A new kind
// needs an entry here and a case in ReadFrameRecord's switch. Its name must not be one of the
// other record names, such as "frame" or "phone".
constexpr EventName kEventNames[] = {
    {Kind::Press, "press"},   {Kind::Move, "move"},   {Kind::Release, "release"},
    {Kind::Cancel, "cancel"}, {Kind::Hover, "hover"}, {Kind::HoverEnd, "hover-end"},
};

// ---- Writing

void AppendFloat(std::string& out, float value) {
    // Each value brings its own leading space, so records have single separators and no space at
    // the end of the line.
    out += ' ';
    out += platform::FloatText(value);  // shortest exact
}

void AppendInt(std::string& out, int64_t value) {
    out += ' ';
    out += std::to_string(value);
}

std::string_view NameOf(Kind kind) {
    for (const EventName& e : kEventNames)
        if (e.kind == kind) return e.name;
    // Reached only for a kind that has no table entry. The reader knows no record of this name, so
    // a file holding it would be refused.
    return "?";
}

// Serves both the state before frame 1 and the numbered frames. Inputs are written in queue order
// because a replay must repeat that order; phone, screen and clock lines appear only when their
// optional is set. The reader takes a frame's records in any order, so only the order among the
// inputs carries meaning.
void AppendFrameBody(std::string& out, const RecordedFrame& frame) {
    for (const platform::QueuedInput& input : frame.inputs) {
        out += NameOf(input.kind);
        // This test and the next decide how many words a record has, and must agree with the
        // counts in ReadFrameRecord: "press 0 270 585" is four words, "hover 270 585" three,
        // "cancel 0" two, "hover-end" one.
        if (input.kind == Kind::Press || input.kind == Kind::Move || input.kind == Kind::Release ||
            input.kind == Kind::Cancel)
            AppendInt(out, input.fingerId);
        if (input.kind != Kind::Cancel && input.kind != Kind::HoverEnd) {
            AppendFloat(out, input.position.x);
            AppendFloat(out, input.position.y);
        }
        out += '\n';
    }
    if (frame.phone) {
        out += "phone";
        AppendFloat(out, frame.phone->position.x);
        AppendFloat(out, frame.phone->position.y);
        AppendFloat(out, frame.phone->position.z);
        AppendFloat(out, frame.phone->yaw);
        AppendFloat(out, frame.phone->pitch);
        out += '\n';
    }
    if (frame.screen) {
        out += "screen";
        AppendInt(out, frame.screen->width);
        AppendInt(out, frame.screen->height);
        out += '\n';
    }
    if (frame.clock) {
        out += "clock";
        AppendInt(out, *frame.clock);
        out += '\n';
    }
}

// ---- Reading

// One line cut into words, with where it stands, for messages.
struct Line {
    // Points at the caller's string, and the views below point into the caller's text, so a Line
    // must not outlive either of them.
    const std::string* file;
    int number = 0;
    std::string_view text;
    std::vector<std::string_view> words;

    [[noreturn]] void Fail(std::string_view expected, std::string_view found) const {
        throw ConfigError(
            *file + ": line " + std::to_string(number) + ": expected " + std::string(expected) + ", found " +
            (found.empty() ? std::string("nothing") : "\"" + ShortenForMessage(found, 60) + "\""));
    }
    [[noreturn]] void FailWith(const std::string& message) const {
        throw ConfigError(*file + ": line " + std::to_string(number) + ": " + message);
    }
    // Word `index` (after the record's name), or a failure naming what should be there.
    std::string_view Word(size_t index, std::string_view expected) const {
        // Checked here so that a missing value is reported by what should have stood there, and
        // words is never indexed past its end.
        if (index >= words.size()) Fail(expected, "the end of the line");
        return words[index];
    }
    void ExpectWords(size_t count, std::string_view form) const {
        // The count includes the record's name, while the message speaks of values only: "press 0
        // 270" against a count of 4 reports 3 values expected and 2 found. The subtraction needs
        // at least one word, which holds because ParseRecording skips blank lines first.
        if (words.size() != count)
            FailWith("expected " + std::string(form) + " (" + std::to_string(count - 1) + " values), found " +
                     std::to_string(words.size() - 1) + " in \"" + ShortenForMessage(text, 60) + "\"");
    }
};

// Runs of spaces and tabs count as one separator and never give an empty word, so "press 0   270
// 585" still has four words. The words are views into the text, not copies.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

float ReadFloat(const Line& line, size_t index, float minimum, float maximum, std::string_view what) {
    // The bounds are shown as whole numbers, so a limit with a fraction would be cut in the
    // message although the check below uses it exactly.
    const std::string expected = std::string(what) + " (a number from " +
                                 std::to_string(static_cast<int64_t>(minimum)) + " to " +
                                 std::to_string(static_cast<int64_t>(maximum)) + ")";
    const std::string_view word = line.Word(index, expected);
    float value = 0.0f;
    // The isfinite test is needed beside the range test: a NaN compares false with both bounds and
    // would otherwise pass as in range.
    if (!platform::ParseFloat(word, value) || !std::isfinite(value) || value < minimum || value > maximum)
        line.Fail(expected, word);
    return value;
}

int64_t ReadInt(const Line& line, size_t index, int64_t minimum, int64_t maximum, std::string_view what) {
    const std::string expected = std::string(what) + " (a whole number from " + std::to_string(minimum) +
                                 " to " + std::to_string(maximum) + ")";
    const std::string_view word = line.Word(index, expected);
    int64_t value = 0;
    // The whole word must be consumed, so "12x" is refused although 12 was read from it. A number
    // too large for int64_t comes back as an error in ec.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < minimum || value > maximum)
        line.Fail(expected, word);
    return value;
}

bool IsToken(std::string_view text) {
    // An empty value counts as no token, which is why an absent strategy is written as "-" and not
    // as nothing.
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

// "key=value" as word `index` of the header; the value must be a plain token.
std::string_view HeaderValue(const Line& line, size_t index, std::string_view key,
                             std::string_view expected) {
    const std::string form = std::string(key) + "=" + std::string(expected);
    const std::string_view word = line.Word(index, form);
    // The length test comes first because it makes the index key.size() valid. For the key "seed",
    // the word "seed=7" passes and leaves "7", while "seed" alone or "seeds=7" fails.
    if (word.size() <= key.size() || word.substr(0, key.size()) != key || word[key.size()] != '=')
        line.Fail(form, word);
    const std::string_view value = word.substr(key.size() + 1);
    if (!IsToken(value)) line.Fail(form, word);
    return value;
}

// Reads the fields by fixed position, in the order FormatRecording writes them. Magic, format and
// version are checked before the rest, so a recording from another format or build is told exactly
// that and does not fail on some later field it may write differently.
RecordingHeader ReadHeader(const Line& line) {
    const std::string magic(kRecordingMagic);
    if (line.words.empty() || line.words[0] != kRecordingMagic)
        line.FailWith("not a coffee-ar recording: expected it to start with \"" + magic + "\", found \"" +
                      ShortenForMessage(line.text, 60) + "\"");
    // The range is wide on purpose: another format number has to parse here to get the clearer
    // message below.
    const int64_t format = ReadInt(line, 1, 0, std::numeric_limits<int32_t>::max(), "the format number");
    if (format != kRecordingFormat)
        line.FailWith("the recording has format " + std::to_string(format) + ", this game reads format " +
                      std::to_string(kRecordingFormat));
    RecordingHeader header;
    header.version = HeaderValue(line, 2, "version", "the game version");
    if (header.version != GameVersion())
        line.FailWith("recorded by coffee-ar " + header.version + ", this is " + std::string(GameVersion()) +
                      ": its inputs may not mean the same here; record it again with this version");
    header.command = HeaderValue(line, 3, "command", "play or autoplay");
    if (header.command != "play" && header.command != "autoplay")
        line.Fail("command=play or command=autoplay", line.words[3]);
    header.scene = HeaderValue(line, 4, "scene", "the game scene");
    const std::string_view seed = HeaderValue(line, 5, "seed", "0..999 or clock");
    // For "clock" the optional stays empty, which means the real clock and also switches off the
    // clock check in ParseRecording.
    if (seed != "clock") {
        int value = -1;
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (ec != std::errc{} || end != seed.data() + seed.size() || value < 0 || value > 999)
            line.Fail("seed=0..999 or seed=clock", line.words[5]);
        header.seed = value;
    }
    const std::string_view screen = HeaderValue(line, 6, "screen", "WIDTHxHEIGHT");
    const size_t x = screen.find('x');
    // Zero is below kMinScreen, so a size that gives no number is caught by the range test. In
    // "x1170" the width's part is empty and the pointer test passes, but the width is still 0; a
    // width too large for an int also leaves it at 0. "540x1170" splits at index 3 into 540 and
    // 1170.
    int width = 0, height = 0;
    const bool sized = x != std::string_view::npos &&
                       std::from_chars(screen.data(), screen.data() + x, width).ptr == screen.data() + x &&
                       std::from_chars(screen.data() + x + 1, screen.data() + screen.size(), height).ptr ==
                           screen.data() + screen.size();
    if (!sized || width < kMinScreen || width > kMaxScreen || height < kMinScreen || height > kMaxScreen)
        line.Fail("screen=WIDTHxHEIGHT (16 to 8192 pixels each)", line.words[6]);
    header.screen = {width, height};
    const std::string_view strategy = HeaderValue(line, 7, "strategy", "the autoplay strategy or -");
    header.strategy = strategy == "-" ? "" : std::string(strategy);
    // Comes last so that a missing field is named by the HeaderValue call that wanted it; what is
    // left for this check is extra words at the end.
    line.ExpectWords(8, "the header: magic, format, version, command, scene, seed, screen, strategy");
    return header;
}

platform::Vector2 ReadPoint(const Line& line, size_t index) {
    // Braced initialisers are evaluated left to right, so when both values are bad the message is
    // about x.
    return {ReadFloat(line, index, -kMaxPixels, kMaxPixels, "x in pixels"),
            ReadFloat(line, index + 1, -kMaxPixels, kMaxPixels, "y in pixels")};
}

// A record inside a frame (or before the first); false when the line is no such record.
bool ReadFrameRecord(const Line& line, RecordedFrame& frame) {
    // Needs a line with at least one word. The frame is changed only once the record's values have
    // passed their checks, and a name that matches nothing returns false with the frame untouched.
    const std::string_view name = line.words[0];
    for (const EventName& e : kEventNames) {
        if (name != e.name) continue;
        platform::QueuedInput input;
        input.kind = e.kind;
        switch (e.kind) {
            case Kind::Press:
            case Kind::Move:
            case Kind::Release:
                line.ExpectWords(4, std::string(e.name) + " FINGER X Y");
                input.fingerId = static_cast<int>(ReadInt(line, 1, 0, kMaxFinger, "a finger id"));
                input.position = ReadPoint(line, 2);
                break;
            case Kind::Cancel:
                line.ExpectWords(2, "cancel FINGER");
                input.fingerId = static_cast<int>(ReadInt(line, 1, 0, kMaxFinger, "a finger id"));
                break;
            case Kind::Hover:
                line.ExpectWords(3, "hover X Y");
                input.position = ReadPoint(line, 1);
                break;
            case Kind::HoverEnd:
                line.ExpectWords(1, "hover-end");
                break;
        }
        // Number 0 marks the state before the first frame, which may hold a phone, screen or clock
        // record but no input.
        if (frame.number == 0)
            line.FailWith("an input event before the first frame; events belong to a frame");
        frame.inputs.push_back(input);
        return true;
    }
    // Inputs may repeat within a frame, but phone, screen and clock have one slot each. A second
    // record would silently replace the first, so this runs before the assignment.
    auto once = [&](bool given) {
        if (given) line.FailWith("a second \"" + std::string(name) + "\" record in one frame");
    };
    if (name == "phone") {
        line.ExpectWords(6, "phone X Y Z YAW PITCH");
        once(frame.phone.has_value());
        constexpr float kRoom = 1.0e4f;  // metres; the room is a few
        frame.phone = RecordedPhone{.position = {ReadFloat(line, 1, -kRoom, kRoom, "x in metres"),
                                                 ReadFloat(line, 2, -kRoom, kRoom, "y in metres"),
                                                 ReadFloat(line, 3, -kRoom, kRoom, "z in metres")},
                                    .yaw = ReadFloat(line, 4, -1.0e6f, 1.0e6f, "the yaw in degrees"),
                                    .pitch = ReadFloat(line, 5, -89.0f, 89.0f, "the pitch in degrees")};
        return true;
    }
    if (name == "screen") {
        line.ExpectWords(3, "screen WIDTH HEIGHT");
        once(frame.screen.has_value());
        frame.screen =
            ScreenSize{static_cast<int>(ReadInt(line, 1, kMinScreen, kMaxScreen, "the width in pixels")),
                       static_cast<int>(ReadInt(line, 2, kMinScreen, kMaxScreen, "the height in pixels"))};
        return true;
    }
    if (name == "clock") {
        line.ExpectWords(2, "clock MILLISECONDS");
        once(frame.clock.has_value());
        frame.clock =
            ReadInt(line, 1, 0, std::numeric_limits<int64_t>::max() / 2, "the time in ms since the epoch");
        return true;
    }
    return false;
}

uint64_t ReadDigest(const Line& line, std::string_view word) {
    constexpr std::string_view key = "digest=";
    // A word shorter than the key gives an empty rest here, since substr would throw
    // std::out_of_range for a start past the end. The key itself is tested below.
    const std::string_view hex = word.substr(word.size() >= key.size() ? key.size() : word.size());
    uint64_t value = 0;
    // Exactly 16 digits are asked for, which is what the writer's zero padding gives and what fits
    // in 64 bits, so the conversion cannot overflow.
    const bool ok =
        word.starts_with(key) && hex.size() == 16 &&
        std::from_chars(hex.data(), hex.data() + hex.size(), value, 16).ptr == hex.data() + hex.size();
    if (!ok) line.Fail("digest=<16 hexadecimal digits>", word);
    return value;
}

}  // namespace

uint64_t HeaderHash(std::string_view line) {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (const char c : line) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another hash for the same line on different platforms. The multiplication
        // wraps, as unsigned arithmetic does.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string FormatRecording(const Recording& recording) {
    const RecordingHeader& h = recording.header;
    std::string out;
    // Only an estimate to save reallocations; the string grows as needed when frames carry many
    // inputs.
    out.reserve(64 + recording.frames.size() * 40);
    // The order of the fields is the one ReadHeader reads by index. An empty seed is written as
    // "clock" and an empty strategy as "-", and the reader turns both back.
    out += std::string(kRecordingMagic) + " " + std::to_string(kRecordingFormat) + " version=" + h.version +
           " command=" + h.command + " scene=" + h.scene +
           " seed=" + (h.seed ? std::to_string(*h.seed) : std::string("clock")) +
           " screen=" + std::to_string(h.screen.width) + "x" + std::to_string(h.screen.height) +
           " strategy=" + (h.strategy.empty() ? std::string("-") : h.strategy) + "\n";
    AppendFrameBody(out, recording.start);
    for (const RecordedFrame& frame : recording.frames) {
        out += "frame";
        AppendInt(out, frame.number);
        AppendFloat(out, frame.seconds);
        out += '\n';
        AppendFrameBody(out, frame);
    }
    // Sixteen digits and the terminating zero. The padding matters, since the reader refuses a
    // digest or header hash of any other length.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(recording.digest));
    char header[17];
    // Hashes the first line as it stands in the output, without its line break. ParseRecording
    // hashes the same span, so the two agree for an unchanged header.
    std::snprintf(header, sizeof header, "%016llx",
                  static_cast<unsigned long long>(HeaderHash(out.substr(0, out.find('\n')))));
    out += "end frames=" + std::to_string(recording.frames.size()) + " digest=" + digest +
           " header=" + header + "\n";
    return out;
}

Recording ParseRecording(std::string_view text, const std::string& file) {
    Recording recording;
    // Records go to the frame this points at. It starts at the opening state, so that phone,
    // screen and clock lines ahead of "frame 1" land there.
    RecordedFrame* frame = &recording.start;
    bool haveHeader = false, ended = false;
    std::string_view headerLine;
    int64_t events = 0;
    int lastLine = 0;
    size_t at = 0;
    for (int number = 1; at < text.size(); ++number) {
        size_t next = text.find('\n', at);
        // A last line without a line break is still read: it ends at the end of the text, and the
        // position then moves past it and stops the loop.
        if (next == std::string_view::npos) next = text.size();
        Line line{.file = &file, .number = number, .text = text.substr(at, next - at), .words = {}};
        at = next + 1;
        // Files with CRLF line ends are accepted. The carriage return has to go before headerLine
        // is kept, or the header's hash would not match the one written.
        if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
        if (line.text.size() > kMaxLineBytes)
            line.FailWith("a line of " + std::to_string(line.text.size()) +
                          " bytes; expected lines of at most " + std::to_string(kMaxLineBytes) +
                          " (no record of the game is longer)");
        line.words = SplitWords(line.text);
        lastLine = number;
        // Tested on the first word, so an indented '#' also starts a comment. Standing before the
        // end check, this allows blank and comment lines after the end line.
        if (line.words.empty() || line.words[0].starts_with('#')) continue;
        if (ended) line.FailWith("nothing may follow the end line");
        if (!haveHeader) {
            recording.header = ReadHeader(line);
            headerLine = line.text;
            haveHeader = true;
            continue;
        }
        const std::string_view name = line.words[0];
        if (name == "frame") {
            line.ExpectWords(3, "frame NUMBER SECONDS");
            // Numbers follow from the frames already stored: after two frames only "frame 3" is
            // accepted, so gaps, repeats and swapped frames are all refused.
            const int64_t expected = static_cast<int64_t>(recording.frames.size()) + 1;
            const int64_t found =
                ReadInt(line, 1, 1, std::numeric_limits<int64_t>::max() / 2, "the frame number");
            if (found != expected)
                line.FailWith("expected frame " + std::to_string(expected) + ", found frame " +
                              std::to_string(found) + " (frames are numbered 1, 2, ... in order)");
            if (found > kMaxFrames)
                line.FailWith("more than " + std::to_string(kMaxFrames) +
                              " frames; expected a recording of one game (a whole season is some 18000)");
            // Adding a frame may move the stored ones in memory, which ends the life of any
            // earlier pointer into the vector. The pointer is therefore set to the new element
            // before another record is read.
            RecordedFrame& added = recording.frames.emplace_back();
            added.number = found;
            added.seconds = ReadFloat(line, 2, 0.0f, kMaxFrameSeconds, "the frame's step in seconds");
            frame = &added;
            continue;
        }
        if (name == "end") {
            // header=HEX, the hash of the header line, came with 0.1.0's later builds: a file
            // without it is taken as it is, one with it must have the header it was written with.
            if (line.words.size() != 4) line.ExpectWords(3, "end frames=N digest=HEX");
            const std::string_view frames = line.words[1];
            // A count that is missing or too large leaves this at -1, which equals no number of
            // frames, so the comparison below refuses it.
            int64_t count = -1;
            if (!frames.starts_with("frames=") ||
                std::from_chars(frames.data() + 7, frames.data() + frames.size(), count).ptr !=
                    frames.data() + frames.size())
                line.Fail("frames=<the number of frames>", frames);
            if (count != static_cast<int64_t>(recording.frames.size()))
                line.FailWith("the end line counts " + std::to_string(count) +
                              " frames but the recording has " + std::to_string(recording.frames.size()));
            recording.digest = ReadDigest(line, line.words[2]);
            if (line.words.size() == 4) {
                uint64_t written = 0;
                const std::string_view word = line.words[3];
                // Seven is the length of "header=". The minimum keeps substr within a shorter
                // word, which then fails the prefix test below.
                const std::string_view hex = word.substr(std::min<size_t>(word.size(), 7));
                if (!word.starts_with("header=") || hex.size() != 16 ||
                    std::from_chars(hex.data(), hex.data() + 16, written, 16).ptr != hex.data() + 16)
                    line.Fail("header=<16 hexadecimal digits>", word);
                if (written != HeaderHash(headerLine))
                    line.FailWith(
                        "the header (line 1) is not the one this recording was made with: its seed, "
                        "strategy, scene or screen was changed afterwards; its inputs belong to "
                        "the header it was recorded with");
            }
            ended = true;
            continue;
        }
        // The counter is raised only for lines that are none of the three state records, as the
        // increment is the last operand. Counting before the record is parsed means the event over
        // the limit is never stored.
        if (name != "phone" && name != "screen" && name != "clock" && ++events > kMaxEvents)
            line.FailWith("more than " + std::to_string(kMaxEvents) +
                          " input events; expected a recording of one game");
        // Has to run before the clock check below, which reads the value this stores. With seed=7
        // the clock must read 1772355600007, the seed being the milliseconds after 9:00 on 1 March
        // 2026.
        if (!ReadFrameRecord(line, *frame))
            line.Fail(
                "a record: frame, press, move, release, cancel, hover, hover-end, phone, screen, clock or "
                "end",
                name);
        // A seed stands the clock still at its own time: a recording whose clock read another
        // was made with another seed than its header names.
        if (name == "clock" && recording.header.seed &&
            *frame->clock != SeededTime(*recording.header.seed).time_since_epoch().count())
            line.FailWith("the clock read " + std::to_string(*frame->clock) +
                          ", which is not the time seed=" + std::to_string(*recording.header.seed) +
                          " fixes: the recording was made with another seed than its header names");
    }
    // Also reached by a file that holds only blank lines and comments.
    if (!haveHeader) throw ConfigError(file + ": empty: expected a coffee-ar recording");
    // Without this test a file cut at a line break would pass as a shorter recording, since the
    // frame count and the digest stand only in the end line.
    if (!ended)
        throw ConfigError(
            file + ": ends after line " + std::to_string(lastLine) + " (frame " +
            std::to_string(recording.frames.size()) +
            ") without its end line: the recording is incomplete, cut off while it was written or copied");
    return recording;
}

// The size cap is passed to the read itself, while the limits on frames, events and line length
// are applied during parsing.
Recording ReadRecording(const std::string& file) {
    return ParseRecording(
        platform::ReadCappedTextFile(file, kMaxFileBytes, "recording", "a coffee-ar recording, a text file"),
        file);
}

// Reports failure through its result and the error string, unlike the reading side, which throws
// ConfigError. The whole text is built in memory before the write starts.
bool WriteRecording(const std::string& file, const Recording& recording, std::string& error) {
    const std::string text = FormatRecording(recording);
    return platform::WriteFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace app
