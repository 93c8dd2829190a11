#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Several QtTest classes in one executable: each test file registers its class with
// RODANZA_TEST(Class) and the shared main runs them all.
namespace TestMain {
using Factory = std::function<std::unique_ptr<QObject>()>;
int add(const char *name, Factory f);
}

#define RODANZA_TEST(Class)                                                                   \
    static const int Class##_registered =                                                     \
        TestMain::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
