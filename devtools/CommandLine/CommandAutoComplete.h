#pragma once
// Word completion for the console's input line: the last word of the line is completed against the registered
// words (the command names), without regard to case. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class CommandAutoComplete {
public:
    /// What Complete made of a line.
    struct Completion {
        /// The line up to and including its last space, followed by the longest beginning that every candidate
        /// shares (the candidate itself when there is one; nothing when there is none).
        std::string text;
        /// The width asked for, grown to the longest candidate's length (characters).
        std::size_t formatWidth = 0;
        /// The known words that begin with the partial word, in registration order.
        std::vector<std::string> candidates;
    };

    /// Adds a word (stored in lower case).
    void Register(std::string_view word);
    /// Completes the last word of `text` (the text after its last space, or all of it). See Completion.
    Completion Complete(std::string_view text, std::size_t formatWidth) const;
    /// The registered words, in lower case, in registration order.
    const std::vector<std::string>& KnownWords() const { return knownWords; }

    /// Registers the class and its fields.
    static void RegisterType();

private:
    /// The text up to and including its last space ("" when there is none).
    static std::string_view EatLastWord(std::string_view text);
    /// The text after its last space, in lower case.
    static std::string PartialWord(std::string_view text);

    std::vector<std::string> knownWords;
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
