/*
 * Joins the problems into one message, a line each, with a general sentence for an empty list.
 */
#include "platform/input/InputErrors.h"

namespace engine {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text.empty() ? std::string("input action asset could not be loaded") : text;
}

} // namespace

// The base is built first, so the list is joined before it moves.
InputAssetError::InputAssetError(std::vector<std::string> errors)
    : std::runtime_error(JoinLines(errors)), errors_(std::move(errors)) {}

} // namespace engine
