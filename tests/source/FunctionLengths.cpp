// Measures every function in C++ sources and fails when one is longer than the limit: a cheap
// brace-matching scan, no compiler. Comments, string and character literals and preprocessor
// lines are blanked first; then each `{` that is not inside a function is classified by the
// text before it (since the last `;`, `{` or `}` at that level):
//
//   namespace, class, struct, union, enum, extern "C"  a scope: functions inside are measured
//   ...) [const|override|noexcept|-> T|...]            a function body (lambdas at namespace
//                                                      scope included)
//   ...) : member(a), other_                           a brace of a constructor's member
//                                                      initialiser: the body comes after it
//   anything else                                      an initialiser or an aggregate
//
// A function's length runs from the first line of its declaration to its closing brace;
// lambdas and blocks inside a function count as the function's.
//
//   function_lengths [--limit N] [--print] FILE_OR_FOLDER...
//
// Folders are walked for .h, .hpp, .cpp and .cc files in name order. Without --print it lists
// the functions over the limit (default 120) as FILE:LINE: NAME: N lines, and exits 1 if any;
// --print lists every function and exits 0. Exit status 2 for bad usage or an unreadable file.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Function {
    std::string file;
    int line = 0;
    std::string name;
    int lines = 0;
};

// Comment, literal and preprocessor text replaced by spaces; newlines kept, so lines still count.
std::string Blanked(const std::string& text) {
    std::string out = text;
    const size_t n = text.size();
    size_t i = 0;
    bool lineStart = true;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // a directive, with its continued lines
            size_t end = i;
            while (end < n && !(text[end] == '\n' && text[end - 1] != '\\')) ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 1, stop);
            i = stop;
        } else if (c == '"' ||
                   (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            size_t k = i + 1;  // a digit separator (1'000) is no character literal
            while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Collapsed(const std::string& header) {
    std::string out;
    for (char c : header) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Drops leading [[attributes]] and template <...> clauses.
std::string WithoutPrefixes(std::string h) {
    for (;;) {
        if (h.rfind("[[", 0) == 0) {
            const size_t end = h.find("]]");
            if (end == std::string::npos) return h;
            h = Collapsed(h.substr(end + 2));
        } else if (h.rfind("template", 0) == 0 && h.find('<') != std::string::npos) {
            size_t k = h.find('<');
            int depth = 0;
            for (; k < h.size(); ++k) {
                if (h[k] == '<') ++depth;
                if (h[k] == '>' && --depth == 0) break;
            }
            if (k >= h.size()) return h;
            h = Collapsed(h.substr(k + 1));
        } else {
            return h;
        }
    }
}

enum class Kind { Scope, Function, Initialiser, Other, Nested };

Kind Classify(const std::string& rawHeader) {
    const std::string h = WithoutPrefixes(Collapsed(rawHeader));
    static const std::regex scope(R"(^(inline )?(namespace|class|struct|union|enum|extern)\b.*)");
    static const std::regex function(
        R"(.*\)( ?(const|override|final|noexcept|mutable|volatile|&&|&|throw ?\( ?\)|-> ?[^;{}=]+))* ?$)");
    static const std::regex constructor(R"(.*\) ?(noexcept ?)?:[^:].*)");
    if (h.rfind("concept ", 0) == 0) return Kind::Other;  // a requires-expression's braces
    if (std::regex_match(h, scope) && h.find('(') == std::string::npos) return Kind::Scope;
    if (h.empty() || h.find('(') == std::string::npos) return Kind::Other;
    const char last = h.back();
    if (last == '=' || last == ',' || last == '(' || last == '[' || last == '{') return Kind::Other;
    if (std::regex_match(h, constructor)) {
        if (std::isalnum(static_cast<unsigned char>(last)) || last == '_' || last == '>')
            return Kind::Initialiser;
        if (last == ')' || last == '}') return Kind::Function;
    }
    if (std::regex_match(h, function)) return Kind::Function;
    return Kind::Other;
}

// The name before the parameter list: "Foo::Bar", "operator()", or "lambda".
std::string NameOf(const std::string& rawHeader) {
    std::string h = WithoutPrefixes(Collapsed(rawHeader));
    size_t paren = h.find("operator");
    if (paren != std::string::npos) {
        const size_t open = h.find('(', paren + 8 + (h.compare(paren + 8, 2, "()") == 0 ? 2 : 0));
        return Collapsed(h.substr(paren, open - paren));
    }
    paren = h.find('(');
    size_t end = paren;
    while (end > 0 && h[end - 1] == ' ') --end;
    size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(h[begin - 1])) || h[begin - 1] == '_' ||
                         h[begin - 1] == ':' || h[begin - 1] == '~'))
        --begin;
    return begin == end ? "lambda" : h.substr(begin, end - begin);
}

void Scan(const std::string& file, const std::string& text, std::vector<Function>& out) {
    const std::string clean = Blanked(text);
    struct Frame {
        Kind kind;
        int line;
        std::string name;
    };
    std::vector<Frame> stack;
    std::string header;
    int headerLine = 0;
    int line = 1;
    int inFunction = 0;  // frames of kind Function or Nested
    for (char c : clean) {
        if (c == '\n') ++line;
        if (inFunction > 0) {
            if (c == '{') {
                stack.push_back({Kind::Nested, line, {}});
                ++inFunction;
            } else if (c == '}' && !stack.empty()) {
                const Frame frame = stack.back();
                stack.pop_back();
                --inFunction;
                if (frame.kind == Kind::Function) {
                    out.push_back({file, frame.line, frame.name, line - frame.line + 1});
                    header.clear();
                }
            }
            continue;
        }
        if (c == ';') {
            header.clear();
        } else if (c == '{') {
            const Kind kind = Classify(header);
            if (kind == Kind::Function) {
                stack.push_back({kind, headerLine, NameOf(header)});
                ++inFunction;
                header.clear();
            } else if (kind == Kind::Initialiser) {
                stack.push_back({kind, line, {}});
                header += c;
            } else {
                stack.push_back({kind, line, {}});
                header.clear();
            }
        } else if (c == '}') {
            const Kind kind = stack.empty() ? Kind::Other : stack.back().kind;
            if (!stack.empty()) stack.pop_back();
            if (kind == Kind::Initialiser) {
                header += c;
            } else {
                header.clear();
            }
        } else {
            if (Collapsed(header).empty() && !std::isspace(static_cast<unsigned char>(c))) headerLine = line;
            header += c;
        }
    }
}

bool IsSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

}  // namespace

int main(int argc, char** argv) {
    int limit = 120;
    bool print = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limit" && i + 1 < argc) {
            limit = std::atoi(argv[++i]);
        } else if (arg == "--print") {
            print = true;
        } else if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> found;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file() && IsSource(entry.path())) found.push_back(entry.path());
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (std::filesystem::is_regular_file(arg)) {
            files.emplace_back(arg);
        } else {
            std::cerr << "function_lengths: " << arg << ": no such file or folder\n"
                      << "usage: function_lengths [--limit N] [--print] FILE_OR_FOLDER...\n";
            return 2;
        }
    }
    if (files.empty() || limit <= 0) {
        std::cerr << "usage: function_lengths [--limit N] [--print] FILE_OR_FOLDER...\n";
        return 2;
    }
    std::vector<Function> functions;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "function_lengths: " << path.string() << ": cannot be read\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        Scan(path.string(), text.str(), functions);
    }
    int over = 0;
    for (const Function& f : functions) {
        if (print || f.lines > limit)
            std::cout << f.file << ":" << f.line << ": " << f.name << ": " << f.lines << " lines\n";
        if (f.lines > limit) ++over;
    }
    if (print) return 0;
    if (over > 0) {
        std::cout << over << " function(s) over " << limit << " lines: split them into short functions\n";
        return 1;
    }
    std::cout << functions.size() << " functions in " << files.size() << " files, none over " << limit
              << " lines\n";
    return 0;
}
