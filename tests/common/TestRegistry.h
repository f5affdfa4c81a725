#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace duvuved::test {

// Each test file registers its QObject test class here; the shared main runs them all,
// so a folder's tests form one executable without a hand-kept list.
struct TestEntry
{
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<TestEntry> &testRegistry();

struct TestRegistrar
{
    TestRegistrar(const char *name, std::function<std::unique_ptr<QObject>()> make)
    {
        testRegistry().push_back({name, std::move(make)});
    }
};

} // namespace duvuved::test

#define DUVUVED_TEST(Class)                                                                        \
    static const duvuved::test::TestRegistrar s_registrar_##Class(                                 \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
