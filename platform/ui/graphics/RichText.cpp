/*
 * Splits a string into character and tag tokens and builds styled runs, visible counts and cut-off
 * prefixes from them. Tokenize drives everything: it asks ReadTag whether a '<' starts a valid
 * tag, keeps the open tags in a TagStack, and hands each token to a visitor together with that
 * stack. Parse, CountVisible and VisiblePrefix are visitors over the same walk, so they agree on
 * what is a tag and what is text. Nothing is kept between calls.
 */
#include "platform/ui/graphics/RichText.h"

#include "platform/ui/graphics/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// Only the value that belongs to the kind is filled in: `color` for Color, `size` for Size. Bold
// and Italic use neither.
struct Tag {
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;
    int size = 0;
};

// `raw` is a view into the caller's string, so a token must not outlive the text being read.
struct Token {
    enum class Type { Char, Open, Close };
    Type type = Type::Char;
    std::string_view raw; // the character's bytes, or the whole tag
    Tag tag;
};

// These names serve both ways: KindOf matches typed tags against them, and VisiblePrefix writes
// its closing tags with them.
const char* NameOf(TagKind k) {
    switch (k) {
    case TagKind::Bold:
        return "b";
    case TagKind::Italic:
        return "i";
    case TagKind::Color:
        return "color";
    case TagKind::Size:
        return "size";
    }
    return "";
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which UTF-8 bytes can be where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<TagKind> KindOf(std::string_view name) {
    for (TagKind k : {TagKind::Bold, TagKind::Italic, TagKind::Color, TagKind::Size})
        if (EqualsNoCase(name, NameOf(k))) return k;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    // The length test stops a lone quote from counting as both the opening and the closing one.
    // Mismatched quotes stay in the value, which then fails to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseSize(std::string_view v) {
    // Five digits at most keep the sum below at 99999 or less, so it cannot overflow an int. "12"
    // gives 12; "0", "-3" and "1.5" give nothing.
    if (v.empty() || v.size() > 5) return std::nullopt;
    int n = 0;
    for (char ch : v) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

/// The tags open at a point of the text, innermost last.
class TagStack {
public:
    void Push(const Tag& t) { open_.push_back(t); }
    /// Ends the innermost open tag of `kind`; false when none is open.
    bool Close(TagKind kind) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->kind == kind) {
                // A reverse iterator's base() is one element further on, so next(it).base() is the
                // element `it` names. With bold, color, italic open, closing color leaves bold,
                // italic.
                open_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    // Walks from the outermost tag inwards, so the innermost colour and size win, while bold and
    // italic add up. Size 20 with size 30 inside it gives 30.
    TextRun Style() const {
        TextRun r;
        for (const Tag& t : open_) {
            r.bold = r.bold || t.kind == TagKind::Bold;
            r.italic = r.italic || t.kind == TagKind::Italic;
            if (t.kind == TagKind::Color) r.color = t.color;
            if (t.kind == TagKind::Size) r.size = t.size;
        }
        return r;
    }
    const std::vector<Tag>& Open() const { return open_; }

private:
    std::vector<Tag> open_;
};

/// Reads the tag that starts at text[i] == '<'; nothing when it is not a well-formed known tag.
std::optional<Token> ReadTag(std::string_view text, std::size_t i) {
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(i + 1, close - i - 1);
    // In "a<b <i>x" the first '<' would otherwise swallow "b <i". Refusing it makes that '<' plain
    // text and lets <i> be read as a tag later.
    if (body.find('<') != std::string_view::npos) return std::nullopt;
    Token tok;
    tok.raw = text.substr(i, close - i + 1);
    if (!body.empty() && body.front() == '/') {
        const std::optional<TagKind> k = KindOf(body.substr(1));
        if (!k) return std::nullopt;
        tok.type = Token::Type::Close;
        tok.tag.kind = *k;
        return tok;
    }
    const std::size_t eq = body.find('=');
    // Without an '=' `eq` is npos, and substr then takes the whole body as the name.
    const std::optional<TagKind> k = KindOf(body.substr(0, eq));
    if (!k) return std::nullopt;
    tok.type = Token::Type::Open;
    tok.tag.kind = *k;
    const bool wantsValue = *k == TagKind::Color || *k == TagKind::Size;
    // The presence of '=' must match the kind: <b=1> and <color> are both refused.
    if (wantsValue != (eq != std::string_view::npos)) return std::nullopt;
    if (!wantsValue) return tok;
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (*k == TagKind::Color) {
        tok.tag.color = RichText::ParseColor(value);
        if (!tok.tag.color) return std::nullopt;
    } else {
        const std::optional<int> size = ParseSize(value);
        if (!size) return std::nullopt;
        tok.tag.size = *size;
    }
    return tok;
}

/// Calls `visit(token, stackAfterIt)` for every token, with closing tags that close nothing turned into text.
template <class Visit> void Tokenize(std::string_view text, Visit&& visit) {
    TagStack stack;
    std::size_t i = 0;
    // Sends one token per UTF-8 character and returns false once the visitor asks to stop.
    auto emitChars = [&](std::string_view chars) {
        for (std::size_t k = 0; k < chars.size();) {
            const std::size_t n = Utf8::CharLength(chars, k);
            Token t;
            t.raw = chars.substr(k, n);
            if (!visit(t, stack)) return false;
            k += n;
        }
        return true;
    };
    while (i < text.size()) {
        if (text[i] == '<') {
            if (std::optional<Token> tag = ReadTag(text, i)) {
                bool isTag = true;
                if (tag->type == Token::Type::Open)
                    stack.Push(tag->tag);
                else
                    isTag = stack.Close(tag->tag.kind);
                // A closing tag with nothing to close goes out as characters, so a lone "</b>"
                // counts as four visible ones. Either way, a false from the visitor ends the walk.
                if (isTag ? !visit(*tag, stack) : !emitChars(tag->raw)) return;
                i += tag->raw.size();
                continue;
            }
        }
        const std::size_t n = Utf8::CharLength(text, i);
        if (!emitChars(text.substr(i, n))) return;
        i += n;
    }
}

struct NamedColor {
    std::string_view name;
    const char* hex;
};

// The array size must match the rows: a spare entry would have an empty name, which an empty value
// matches, and a null `hex`.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", "00FFFF"},      {"black", "000000"},   {"blue", "0000FF"},    {"brown", "A52A2A"},  {"cyan", "00FFFF"},
    {"darkblue", "0000A0"},  {"fuchsia", "FF00FF"}, {"green", "008000"},   {"grey", "808080"},   {"gray", "808080"},
    {"lightblue", "ADD8E6"}, {"lime", "00FF00"},    {"magenta", "FF00FF"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},     {"orange", "FFA500"},  {"purple", "800080"},  {"red", "FF0000"},    {"silver", "C0C0C0"},
    {"teal", "008080"},      {"white", "FFFFFF"},   {"yellow", "FFFF00"},
}};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // The length is settled before FromHex is asked, so a short form such as "#FFF" is
        // refused.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        return Color::FromHex(hex);
    }
    for (const NamedColor& c : kNamedColors)
        if (EqualsNoCase(value, c.name)) return Color::FromHex(c.hex);
    return std::nullopt;
}

ParsedText RichText::Parse(std::string_view text) {
    ParsedText out;
    Tokenize(text, [&](const Token& t, const TagStack& stack) {
        if (t.type != Token::Type::Char) return true;
        out.plain.append(t.raw);
        TextRun style = stack.Style();
        if (!out.runs.empty()) {
            TextRun& last = out.runs.back();
            // The fields are compared one by one because operator== would include the text.
            // Merging equal neighbours turns "a<b></b>b" into the single run "ab".
            if (last.bold == style.bold && last.italic == style.italic && last.color == style.color &&
                last.size == style.size) {
                last.text.append(t.raw);
                return true;
            }
        }
        style.text = std::string(t.raw);
        out.runs.push_back(std::move(style));
        return true;
    });
    return out;
}

ParsedText RichText::Plain(std::string_view text) {
    ParsedText out;
    out.plain = std::string(text);
    if (!text.empty()) out.runs.push_back(TextRun{std::string(text), false, false, std::nullopt, std::nullopt});
    return out;
}

int RichText::CountVisible(std::string_view text) {
    int n = 0;
    Tokenize(text, [&](const Token& t, const TagStack&) {
        n += t.type == Token::Type::Char ? 1 : 0;
        return true;
    });
    return n;
}

std::string RichText::VisiblePrefix(std::string_view text, int visibleCount) {
    if (visibleCount <= 0) return {};
    // The whole text comes back unchanged here, so tags it leaves open stay open.
    if (visibleCount >= CountVisible(text)) return std::string(text);
    std::string out;
    int shown = 0;
    std::vector<Tag> open;
    Tokenize(text, [&](const Token& t, const TagStack& stack) {
        // Past the last character shown only closing tags may follow: they end styles, they open none.
        if (shown == visibleCount && t.type != Token::Type::Close) return false;
        out.append(t.raw);
        shown += t.type == Token::Type::Char ? 1 : 0;
        // Tokenize pushes an opening tag before the visitor can refuse it, so the stack is copied
        // only for tokens that were kept. For "<b>abc</b>" and 2, the walk stops at 'c' with bold
        // open, giving "<b>ab</b>".
        open = stack.Open();
        return true;
    });
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        out.append("</").append(NameOf(it->kind)).append(">");
    return out;
}

} // namespace engine
