/*
 * Completes the last word of an input line from a flat list of lower-case words. Complete splits
 * the line at its last space, collects the words that begin with the rest, and appends their
 * common beginning to the untouched first part.
 */
#include "devtools/CommandLine/CommandAutoComplete.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {
std::string ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}
} // namespace

void CommandAutoComplete::Register(std::string_view word) {
    // Lower case here and in PartialWord is what lets Complete compare exactly. Registering a word
    // twice lists it twice.
    knownWords.push_back(ToLower(word));
}

CommandAutoComplete::Completion CommandAutoComplete::Complete(std::string_view text, std::size_t formatWidth) const {
    Completion result;
    result.text = std::string(EatLastWord(text));
    result.formatWidth = formatWidth;
    const std::string partial = PartialWord(text);
    for (const std::string& word : knownWords) {
        // An empty partial word, as after "help ", matches every known word.
        if (word.compare(0, partial.size(), partial) != 0) continue;
        result.candidates.push_back(word);
        result.formatWidth = std::max(result.formatWidth, word.size());
    }
    // Leaves the text without the unmatched word; it also protects front() below, which needs an
    // element.
    if (result.candidates.empty()) return result;
    std::string_view common = result.candidates.front();
    // Shortens the shared beginning candidate by candidate: "time" and "timescale" leave "time",
    // so "help TI" becomes "help time".
    for (const std::string& candidate : result.candidates) {
        const auto end = std::mismatch(common.begin(), common.end(), candidate.begin(), candidate.end()).first;
        common = common.substr(0, static_cast<std::size_t>(end - common.begin()));
    }
    result.text += common;
    return result;
}

std::string_view CommandAutoComplete::EatLastWord(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    return space == std::string_view::npos ? std::string_view() : text.substr(0, space + 1);
}

std::string CommandAutoComplete::PartialWord(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    return ToLower(space == std::string_view::npos ? text : text.substr(space + 1));
}

void CommandAutoComplete::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CommandAutoComplete, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_FIELD(t, knownWords);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
