#include "diagnostics/CallerTag.h"

namespace Quarnwell::DebugUtils {

namespace {

// Template arguments are named at the end of a signature (" [with T = float]"); drop them.
std::string_view WithoutTemplateArguments(std::string_view signature) {
    const std::size_t with = signature.find(" [with ");
    return with == std::string_view::npos ? signature : signature.substr(0, with);
}

// Position of the '(' that opens the function's own parameter list, or npos. Scanning from the
// end skips trailing qualifiers (" const") and lambda names ("::<lambda()>"), whose brackets
// sit inside angle brackets.
std::size_t ParameterListStart(std::string_view signature) {
    int angleDepth = 0;
    int parenDepth = 0;
    bool inList = false;
    for (std::size_t i = signature.size(); i-- > 0;) {
        const char c = signature[i];
        if (c == '>') {
            ++angleDepth;
        } else if (c == '<') {
            --angleDepth;
        } else if (c == ')' && (angleDepth == 0 || inList)) {
            inList = true;
            ++parenDepth;
        } else if (c == '(' && inList) {
            if (--parenDepth == 0) {
                return i;
            }
        }
    }
    return std::string_view::npos;
}

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Position of the last "::operator" that names an operator ("::operator<", "::operator bool"),
// not a name that only begins so ("::operatorPanel"), or npos.
std::size_t LastOperator(std::string_view qualified) {
    constexpr std::string_view keyword = "::operator";
    for (std::size_t at = qualified.rfind(keyword); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : qualified.rfind(keyword, at - 1)) {
        const std::size_t after = at + keyword.size();
        if (after == qualified.size() || !IsIdentifierChar(qualified[after])) {
            return at;
        }
    }
    return std::string_view::npos;
}

// Everything before the last "::" of the qualified name (the whole name when there is none),
// operators first because their names may hold brackets and spaces ("operator<", "operator new").
std::string_view ScopeOf(std::string_view qualified) {
    std::size_t cut = LastOperator(qualified);
    if (cut == std::string_view::npos) {
        int depth = 0;
        cut = std::string_view::npos;
        for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
            const char c = qualified[i];
            if (c == '<' || c == '(') {
                ++depth;
            } else if (c == '>' || c == ')') {
                --depth;
            } else if (depth == 0 && c == ':' && qualified[i + 1] == ':') {
                cut = i;
                ++i;
            }
        }
    }
    return cut == std::string_view::npos ? qualified : qualified.substr(0, cut);
}

// Drops the return type and specifiers ("static std::pair<int, int> ") before the name.
std::string_view WithoutReturnType(std::string_view text) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            start = i + 1;
        }
    }
    return text.substr(start);
}

// "ns::f()::Local" -> "ns-f-Local": enclosing functions lose their parameter lists.
std::string Dashed(std::string_view scope) {
    std::string tag;
    tag.reserve(scope.size());
    int parenDepth = 0;
    for (std::size_t i = 0; i < scope.size(); ++i) {
        const char c = scope[i];
        if (c == '(') {
            ++parenDepth;
        } else if (c == ')') {
            --parenDepth;
        } else if (parenDepth > 0) {
            continue;
        } else if (c == ':' && i + 1 < scope.size() && scope[i + 1] == ':') {
            tag += '-';
            ++i;
        } else {
            tag += c;
        }
    }
    return tag;
}

// Position of the '(' that matches the ')' ending `text`, or npos.
std::size_t GroupStart(std::string_view text) {
    int depth = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == ')') {
            ++depth;
        } else if (text[i] == '(' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The signature up to the function's own parameter list. A function that returns a function
// pointer reads "int (* ns::Table::Lookup(int) const)(float)": the last parameter list is the
// pointer's, and the function's own name and parameters sit inside the group before it.
std::string_view Declarator(std::string_view signature) {
    const std::size_t parameters = ParameterListStart(signature);
    std::string_view declarator =
        parameters == std::string_view::npos ? signature : signature.substr(0, parameters);
    while (declarator.ends_with(' ')) {
        declarator.remove_suffix(1);
    }
    if (declarator.ends_with(')') && !declarator.ends_with("operator()")) {
        const std::size_t open = GroupStart(declarator);
        if (open != std::string_view::npos) {
            return Declarator(declarator.substr(open + 1, declarator.size() - open - 2));
        }
    }
    return declarator;
}

}  // namespace

std::string CallerTagFromSignature(std::string_view signature) {
    return Dashed(WithoutReturnType(ScopeOf(Declarator(WithoutTemplateArguments(signature)))));
}

std::string CallerTag(const platform::SourceLocation& caller) {
    return CallerTagFromSignature(caller.function_name());
}

}  // namespace Quarnwell::DebugUtils
