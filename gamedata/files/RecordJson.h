#pragma once
// Registered records to and from the JSON values of the player's data files, through the engine's field
// serializer: members in registration order, enumerations as integers, asset references as {"$asset": id}.
//
// Reading is strict about shapes and lenient about members: a member of the wrong type or range makes the whole
// value unusable (nothing is returned, so the caller can fall back to a backup), while a missing member keeps the
// record's default and an unknown one is skipped with a warning (a file written by a later version still loads).

#include "gamedata/files/DataReadContext.h"
#include "gamedata/files/DataWriteContext.h"

#include "platform/core/TypeRegistry.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorvane {

/// Static helpers only.
class RecordJson {
public:
    /// The record as a JSON object of its registered fields. `file` names the data file in messages.
    template <class T> static engine::Json Write(const T& record, std::string_view file) {
        EnsureTypes();
        DataWriteContext ctx{std::string(file)};
        return engine::FieldCodec<T>::Write(record, ctx);
    }

    /// The records as a JSON array of objects.
    template <class T> static engine::Json WriteList(const std::vector<T>& records, std::string_view file) {
        EnsureTypes();
        DataWriteContext ctx{std::string(file)};
        engine::Json out = engine::Json::array();
        for (std::size_t i = 0; i < records.size(); ++i) {
            engine::SerializationContext::Scope scope(ctx, i);
            out.push_back(engine::FieldCodec<T>::Write(records[i], ctx));
        }
        return out;
    }

    /// A record read from a JSON object; nothing when `json` is no object or a member has the wrong shape.
    template <class T> static std::optional<T> Read(const engine::Json& json, std::string_view file) {
        EnsureTypes();
        DataReadContext ctx{std::string(file)};
        T record{};
        if (!ReadInto(record, json, ctx)) return std::nullopt;
        return record;
    }

    /// Records read from a JSON array of objects; nothing when `json` is no array or any element is unusable.
    template <class T> static std::optional<std::vector<T>> ReadList(const engine::Json& json, std::string_view file) {
        EnsureTypes();
        DataReadContext ctx{std::string(file)};
        if (!json.is_array()) {
            ShapeError(ctx, "expected an array", json);
            return std::nullopt;
        }
        std::vector<T> records(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            engine::SerializationContext::Scope scope(ctx, i);
            if (!ReadInto(records[i], json[i], ctx)) return std::nullopt;
        }
        return records;
    }

private:
    template <class T> static bool ReadInto(T& record, const engine::Json& json, DataReadContext& ctx) {
        const engine::TypeInfo* type = engine::TypeRegistry::Of<T>();
        if (!json.is_object() || !type) {
            ShapeError(ctx, type ? "expected an object" : "the record type is not registered", json);
            return false;
        }
        const std::size_t before = ctx.ShapeErrors();
        engine::FieldCodec<T>::Read(record, KnownMembers(*type, json, ctx), ctx);
        return ctx.ShapeErrors() == before;
    }

    /// `json` without the members that are not fields of `type` (each skipped with a warning).
    static engine::Json KnownMembers(const engine::TypeInfo& type, const engine::Json& json, DataReadContext& ctx);
    static void ShapeError(DataReadContext& ctx, std::string_view what, const engine::Json& got);
    /// Registers the game data types once, so that a facade used before start-up still writes whole records.
    static void EnsureTypes();
};

} // namespace Quorvane
