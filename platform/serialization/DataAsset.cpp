/*
 * Registers the common base of data assets, itself without a base.
 */
#include "platform/serialization/DataAsset.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

DataAsset::~DataAsset() = default;

void DataAsset::RegisterType() {
    TESS_REGISTER_TYPE(DataAsset, NoBase, engine);
}

} // namespace engine
