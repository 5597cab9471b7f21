/*
 * Checks how a parameter keeps its name and the Animator hash of that name together. A hash of 0
 * counts as not yet computed: conversion to an integer then works it out without storing it, while
 * GetNameHash stores it. Constructing from a name or calling SetName fills both at once.
 */
#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorParameter;

std::int32_t Hash(const char* s) {
    return engine::Animator::StringToHash(s);
}

TEST(AnimatorParameterTest, LoadedWithoutAHashItConvertsWithoutStoringAndGetStores) {
    AnimatorParameter p;
    p.name = "Speed"; // as loaded from data that carries no hash
    EXPECT_EQ(p.nameHash, 0);
    EXPECT_EQ(static_cast<std::int32_t>(p), Hash("Speed"));
    EXPECT_EQ(p.nameHash, 0) << "the conversion must not store the hash";
    EXPECT_EQ(p.GetNameHash(), Hash("Speed"));
    EXPECT_EQ(p.nameHash, Hash("Speed"));

    // A stored hash is used as it is, even when it does not fit the name, until it is regenerated.
    p.nameHash = 1234;
    EXPECT_EQ(static_cast<std::int32_t>(p), 1234);
    EXPECT_EQ(p.GetNameHash(), 1234);
    // Needed after the hash was set by hand, since neither the conversion nor GetNameHash checks a
    // nonzero hash against the name.
    p.RegerenateHash();
    EXPECT_EQ(p.nameHash, Hash("Speed"));
}

TEST(AnimatorParameterTest, ConstructionSettingAndComparison) {
    const AnimatorParameter a = "IsGrounded";
    EXPECT_EQ(a.name, "IsGrounded");
    EXPECT_EQ(a.nameHash, Hash("IsGrounded"));
    AnimatorParameter b("Direction");
    b.SetName("IsGrounded");
    EXPECT_EQ(b.nameHash, Hash("IsGrounded"));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.Equals("IsGrounded"));
    EXPECT_NE(a, AnimatorParameter("IsCrouching"));
    // `none` carries the hash of the empty string, computed like that of any other name.
    EXPECT_EQ(AnimatorParameter::none.nameHash, Hash(""));
    EXPECT_EQ(AnimatorParameter::none.name, "");
    EXPECT_EQ(static_cast<std::string>(a), "IsGrounded");
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

} // namespace
