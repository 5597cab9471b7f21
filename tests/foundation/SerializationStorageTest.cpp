// A stored value wrapped in a record of its own: it loads from scene data, is copied with its owner and answers
// through its interface.

#include "ServiceTestSupport.h"

#include "foundation/Collections/SerializationStorage.h"

#include "platform/core/GameObject.h"

#include <vector>

namespace service_test {
namespace {

using VeloranFPSRuntime::CoreModules::Serialization::Collections::ISerializationStorage;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializationStorage;

// A concrete storage type holding a list of ints serves as a field of a component, and the test
// follows its value from scene text into the component and on into an instantiated copy. The
// fixture registers both types first, so that the scene loader can find the component by name and
// fill its field.
class WeightStorage : public SerializationStorage<std::vector<int>> {
public:
    using SerializationStorage::SerializationStorage;
};

class Scale : public engine::Behaviour {
public:
    WeightStorage weights;
};

class SerializationStorageTest : public ServiceTest {
protected:
    // The short name given to Register is the one the scene text uses as its "type", and the field
    // name "weights" is the key under "fields".
    SerializationStorageTest() {
        auto s =
            engine::TypeRegistry::Register<WeightStorage>("WeightStorage", "VeloranFPSRuntime.Tests.WeightStorage");
        WeightStorage::RegisterFields(s);
        auto t = engine::TypeRegistry::Register<Scale, engine::Behaviour>("StorageTestScale",
                                                                          "VeloranFPSRuntime.Tests.StorageTestScale");
        TESS_FIELD(t, weights);
    }
};

TEST_F(SerializationStorageTest, TheStoredValueLoadsFromSceneDataAndTravelsWithACopy) {
    const auto source = LoadScene("Scale", R"({"objects": [{"name": "Scale", "components": [
        {"type": "StorageTestScale", "fields": {"weights": {"storageData": [3, 1, 2]}}}]}]})");
    // The load report is checked first, so a scene that failed to load stops the test with its
    // messages before Root's result is dereferenced.
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    Scale* scale = Root("Scale")->GetComponent<Scale>();
    // Reading through a const interface reference shows that the value is reachable without
    // knowing the concrete type.
    const ISerializationStorage<std::vector<int>>& face = scale->weights;
    EXPECT_EQ(face.GetStorageData(), (std::vector<int>{3, 1, 2}));

    // The value now differs from the scene's 3, 1, 2, so a copy holding 9 must have taken it from
    // the live component and not from the scene data.
    scale->weights.SetStorageData({9});
    const engine::GameObject* copy = engine::GameObject::Instantiate(scale->GetGameObject());
    EXPECT_EQ(copy->GetComponent<Scale>()->weights.GetStorageData(), (std::vector<int>{9}));
}

} // namespace
} // namespace service_test
