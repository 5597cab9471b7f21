#include "platform/serialization/DataAsset.h"

namespace engine {

DataAsset::~DataAsset() = default;

} // namespace engine
