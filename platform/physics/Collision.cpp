/*
 * Turns recorded pair points into contact points for one side, and copies lists so that they own
 * their points.
 */
#include "platform/physics/Collision.h"

#include <cassert>

namespace engine {

ContactList::ContactList(const ContactList& other) {
    owned_.reserve(other.size());
    for (std::size_t i = 0; i < other.size(); ++i)
        owned_.push_back(other[i]);
}

ContactList& ContactList::operator=(const ContactList& other) {
    // Moving from a temporary copy also replaces an old view_ with null, so reads use owned_.
    if (this != &other) *this = ContactList(other);
    return *this;
}

ContactPoint ContactList::operator[](std::size_t i) const {
    assert(i < size() && "contact index out of range");
    if (!view_) return owned_[i];
    const detail::PairPoint& p = view_[i];
    return {p.position, p.normalOnA * sign_, p.separation, self_, other_};
}

} // namespace engine
