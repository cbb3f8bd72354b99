#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// Base of the enumerations of the rules, which are stored as their text raw
// value. Derived declares its cases in order as `enum Cas`, converts to and
// from Cas, and gives its raw values in the same order as rawValues().
//
// A text names a case only when it is exactly that raw value: a capital
// letter, an accent or a space more gives no case, and every reader then
// falls back to its own default.
template <class Derived, std::size_t N> class TexteEnum
{
public:
    static std::optional<Derived> fromRawValue(const QString& text)
    {
        const std::array<QString, N>& values = Derived::rawValues();
        for (std::size_t i = 0; i < N; ++i) {
            if (values[i] == text)
                return Derived(typename Derived::Cas(i));
        }
        return std::nullopt;
    }

    QString rawValue() const { return Derived::rawValues()[std::size_t(static_cast<const Derived&>(*this))]; }

    // Every case, in declaration order.
    static const QList<Derived>& allCases()
    {
        static const QList<Derived> all = [] {
            QList<Derived> list;
            for (std::size_t i = 0; i < N; ++i)
                list.append(Derived(typename Derived::Cas(i)));
            return list;
        }();
        return all;
    }
};
