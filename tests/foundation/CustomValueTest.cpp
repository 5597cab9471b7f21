/*
 * Checks the starting state of a CustomValue and its trip through the field codec. One test
 * compares a new value with the shared static defaults. The other writes a value to JSON, checks
 * the JSON and then reads that same JSON into a second value, so its reading half relies on its
 * writing half.
 */
#include "foundation/ValueTypes/CustomValue.h"
#include "foundation/FoundationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/CollectingContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::test::CollectingContext;
using VeloranFPSRuntime::CoreModules::ValueTypes::CustomValue;

TEST(CustomValueTest, ANewValueIsAnIntegerZeroWithIdentityAxes) {
    const CustomValue v;
    EXPECT_EQ(v.valueType, CustomValue::ValueType::Integer);
    EXPECT_EQ(v.numberValue, 0.0f);
    EXPECT_EQ(v.stringValue, "");
    EXPECT_EQ(v.axesValue, engine::Vector4(0, 0, 0, 1));
    EXPECT_EQ(v.objectValue.Get(), nullptr);
    EXPECT_EQ(CustomValue::DefalutAxes, engine::Vector4(0, 0, 0, 1));
    EXPECT_EQ(CustomValue::DefalutNumber, 0.0f);
    EXPECT_EQ(CustomValue::DefalutString, "");
    EXPECT_FALSE(CustomValue::DefalutObject);
    // Pins the number of Object, so inserting or reordering enumerators ahead of it fails here.
    EXPECT_EQ(static_cast<int>(CustomValue::ValueType::Object), 7);
}

// Vectors live in the leading components of the axes: the stored form must keep the four raw numbers.
TEST(CustomValueTest, TheAxesAreStoredAsFourRawNumbers) {
    VeloranFPSRuntime::RegisterFoundationTypes();
    CustomValue v;
    v.valueType = CustomValue::ValueType::Vector3;
    // The last number is 0 and not the default 1, so a codec that put the identity back would be
    // noticed.
    v.axesValue = {3, -2, 7.5f, 0};
    CollectingContext<engine::WriteContext> write;
    const engine::Json j = engine::FieldCodec<CustomValue>::Write(v, write);
    EXPECT_TRUE(write.errors.empty());
    EXPECT_EQ(j["valueType"], "Vector3");
    EXPECT_EQ(j["axesValue"], engine::Json::parse("[3, -2, 7.5, 0]"));
    EXPECT_TRUE(j["objectValue"].is_null());

    // Starts as Integer with axes (0, 0, 0, 1), so the checks below pass only if Read replaced
    // both.
    CustomValue back;
    CollectingContext<engine::ReadContext> read;
    engine::FieldCodec<CustomValue>::Read(back, j, read);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(back.valueType, CustomValue::ValueType::Vector3);
    EXPECT_EQ(back.axesValue, engine::Vector4(3, -2, 7.5f, 0));
}

} // namespace
