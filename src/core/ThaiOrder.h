#pragma once

#include <QCollator>
#include <QStringView>

// Thai dictionary order for text: a leading vowel (เ แ โ ใ ไ) is passed over to the consonant
// it is said with, so "เก๋ง" sorts under ก; digits inside a text compare by value ("V2" before
// "V10"). Grids sorted in memory and the database's own text order both use it, so a list sorts
// the same either way.
namespace thaiorder {

// A collator set up for the order. QCollator is not safe to share between threads: each user
// (a database connection, the grids of the main thread) keeps its own.
QCollator makeCollator();

// -1, 0 or 1: a against b under collator (one made by makeCollator()).
inline int compare(const QCollator &collator, QStringView a, QStringView b)
{
    const int c = collator.compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace thaiorder
