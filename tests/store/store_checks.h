// What an import left in the store, for the import's tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/tagline_store.h"

// The store's text area, or nothing when it has none.
inline std::optional<std::string> TextOf(const TaglineStore &store)
{
    if (store.TextArea == nullptr) return std::nullopt;
    return std::string(store.TextArea, store.TextSize);
}

inline void ExpectEmpty(const TaglineStore &store, const char *name)
{
    EXPECT_EQ(store.TextArea, nullptr) << name;
    EXPECT_EQ(store.TextSize, 0u) << name;
    EXPECT_EQ(store.Count, 0u) << name;
}
