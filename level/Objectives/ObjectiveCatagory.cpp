/*
 * Looks up objective text templates by category and index, and checks the table when it is read. A
 * category's numeric value is used directly as its row index, so the look-up is correct only while
 * row i describes category i. The reader in ObjectiveCatagory::RegisterType reports rows that
 * break this order, but still keeps them.
 */
#include "level/Objectives/ObjectiveCatagory.h"

#include "platform/core/FunctionField.h"

namespace Quorvane {

// Returns a pointer into the table itself, valid only while the table's rows and texts stay
// unchanged. Category 2 with index 0 gives the first text of the third row; callers must expect
// nullptr when either number is out of range.
const std::string* ObjectiveCatagory::FindTemplate(LevelObjectiveCategories category, std::int32_t index) const {
    const auto row = static_cast<std::int32_t>(category);
    // The sign is tested before the cast, since a negative number would become a huge unsigned
    // one.
    if (row < 0 || static_cast<std::size_t>(row) >= Category.size()) return nullptr;
    const std::vector<std::string>& templates = Category[static_cast<std::size_t>(row)].Itmes;
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) return nullptr;
    return &templates[static_cast<std::size_t>(index)];
}

void Category::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Category, engine::NoBase, Quorvane);
    TESS_FIELD(t, catagoryName);
    TESS_FIELD(t, catagory);
    TESS_FIELD(t, Itmes);
}

void ObjectiveCatagory::RegisterType() {
    using Rows = std::vector<::Quorvane::Category>;
    auto t = TESS_REGISTER_TYPE(ObjectiveCatagory, engine::DataAsset, Quorvane);
    engine::detail::AddFunctionField<Rows>(
        t, "Category", [](ObjectiveCatagory& to, const ObjectiveCatagory& from) { to.Category = from.Category; },
        [](const ObjectiveCatagory& texts, engine::WriteContext& ctx) {
            return engine::FieldCodec<Rows>::Write(texts.Category, ctx);
        },
        [](ObjectiveCatagory& texts, const engine::Json& j, engine::ReadContext& ctx) {
            engine::FieldCodec<Rows>::Read(texts.Category, j, ctx);
            if (!j.is_array()) return;
            // The look-up is by row index, so a row out of place would show another category's texts.
            const std::string path = ctx.GetPath();
            for (std::size_t i = 0; i < j.size() && i < texts.Category.size(); ++i) {
                if (!j[i].is_object()) continue;
                const std::string row = path + "/" + std::to_string(i);
                const auto label = static_cast<std::int32_t>(texts.Category[i].catagory);
                // The key is tested before the label, so a row that omits it is reported as
                // missing and not judged by the record's default.
                if (!j[i].contains("catagory"))
                    ctx.ErrorAt(row + "/catagory", "is missing");
                else if (label != static_cast<std::int32_t>(i))
                    ctx.ErrorAt(row + "/catagory", "row " + std::to_string(i) + " must describe category " +
                                                       std::to_string(i) + ", got " + std::to_string(label));
                // With no templates in a row, FindTemplate returns nullptr for every index of that
                // category.
                if (!j[i].contains("Itmes"))
                    ctx.ErrorAt(row + "/Itmes", "is missing");
                else if (texts.Category[i].Itmes.empty())
                    ctx.ErrorAt(row + "/Itmes", "must hold at least one text template");
            }
        });
}

} // namespace Quorvane
