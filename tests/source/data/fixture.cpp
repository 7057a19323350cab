// Every kind of brace the scan meets, with the lengths it must find (data/fixture.expected).
#include <string>
#define BLOCK(x) { x; }

namespace outer {
namespace {

// A { in a comment, /* and } in a block comment */
int Plain(int a) {
    const char* text = "{ not a brace }";
    const char brace = '{';
    return a + text[0] + brace + 1'000;
}

}  // namespace

struct Widget : Base {
    Widget(int a, int b) : a_(a), b_{b}, c_{} {
        a_ += b_;
    }
    int Get() const { return a_; }
    auto Trailing() -> int {
        auto lambda = [this](int x) {
            return x + a_;
        };
        return lambda(1);
    }
    int a_, b_, c_;
};

enum class Colour : int { Red, Green };
const int kTable[] = {1, 2, 3};

template <class T>
T Twice(const T& value)
{
    return value + value;
}

const std::string kShader = R"(
void main() {
    gl_Position = vec4(0.0);
}
)";

auto kCallback = [](int x) {
    if (x > 0) {
        return x;
    }
    return -x;
};

extern "C" int CEntry() { return 0; }

std::string Widget::Name() const noexcept {
    std::string name = "w";
    for (int i = 0; i < 2; ++i) {
        name += "}";
    }
    return name;
}

}  // namespace outer
