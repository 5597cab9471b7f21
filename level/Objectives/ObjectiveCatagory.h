#pragma once
// The objective text templates: one row per objective category, indexed directly by the category's value, so row
// k describes category k. In a template "#" stands for the objective's success value ("Kill # enemies" with 10
// reads "Kill 10 enemies"). Designer data in assets/data/level/ObjectiveCatagory.asset.json. A row whose
// `catagory` label is not its own index, or that has no template, is an error naming the file and the field.

#include "level/Objectives/ModeAllLevels.h"

#include "platform/serialization/DataAsset.h"

#include <string>
#include <vector>

namespace Quorvane {

/// The templates of one objective category.
struct Category {
    std::string catagoryName; ///< label
    /// Label; must equal the row's index, but the look-up uses the index.
    LevelObjectiveCategories catagory = LevelObjectiveCategories::Kill_All_Enemies;
    /// The text templates; an objective picks one with its objectiveTxtIndex.
    std::vector<std::string> Itmes;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

/// The objective categories with their text templates (data asset).
class ObjectiveCatagory : public engine::DataAsset {
public:
    /// Row k holds the templates of category k.
    std::vector<::Quorvane::Category> Category;

    /// The template `index` of category `category`; nullptr when either is out of range.
    const std::string* FindTemplate(LevelObjectiveCategories category, std::int32_t index) const;

    /// Registers the asset; the rows are checked when they are read.
    static void RegisterType();
};

} // namespace Quorvane
