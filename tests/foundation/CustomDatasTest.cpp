/*
 * Writes a keyed store to JSON as two parallel arrays, keys and values, then reads back a version
 * whose second key repeats the first, to pin down which entry survives.
 */
#include "foundation/ValueTypes/CustomDatas.h"
#include "foundation/FoundationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "tests/support/CollectingContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::test::CollectingContext;
using VeloranFPSRuntime::CoreModules::ValueTypes::CustomDatas;
using VeloranFPSRuntime::CoreModules::ValueTypes::CustomValue;

TEST(CustomDatasTest, StoresKeysAndValuesAndTheFirstDuplicateWins) {
    VeloranFPSRuntime::RegisterFoundationTypes();
    CustomDatas data;
    CustomValue ammo;
    ammo.valueType = CustomValue::ValueType::Integer;
    ammo.numberValue = 30;
    CustomValue label;
    label.valueType = CustomValue::ValueType::String;
    label.stringValue = "Rifle";
    data.Add("Ammo", ammo);
    data.Add("Label", label);

    CollectingContext<engine::WriteContext> write;
    const engine::Json j = engine::FieldCodec<CustomDatas>::Write(data, write);
    EXPECT_EQ(j["keys"], engine::Json::parse(R"(["Ammo", "Label"])"));
    ASSERT_EQ(j["values"].size(), 2u);
    EXPECT_EQ(j["values"][1]["stringValue"], "Rifle");

    engine::Json duplicated = j;
    // Both positions now say Ammo, with 30 at index 0 and the Rifle text at index 1. Reading keeps
    // the first and drops the second, so a single entry with 30 remains.
    duplicated["keys"][1] = "Ammo";
    CustomDatas back;
    CollectingContext<engine::ReadContext> read;
    engine::FieldCodec<CustomDatas>::Read(back, duplicated, read);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.At("Ammo").numberValue, 30.0f);
}

} // namespace
