#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace rt {

using Text = QString;

// A number joined to text: plain decimal, minus sign if negative, nothing else. Its
// digits live in the object itself.
class Number {
public:
    explicit Number(long long value);
    QStringView view() const { return {digits_ + start_, Size - start_}; }

private:
    static constexpr int Size = 24;
    char16_t digits_[Size];
    int start_ = Size;
};

inline Number Str(long long number) { return Number(number); }

// Text that a handler joins from literals (UTF-8) and numbers, such as "Skóre: " + Str(n).
// Short texts are kept on the stack, so that a handler that rewrites a caption on every
// tick allocates nothing; it turns into a Text where one is needed.
class Joined {
public:
    Joined() = default;
    Joined(const char* utf8) { append(utf8); } // NOLINT: literals join implicitly
    Joined(const Number& number) { append(number); } // NOLINT

    Joined& append(const char* utf8);
    Joined& append(QStringView text);
    Joined& append(const Number& number) { return append(number.view()); }

    QStringView view() const { return {chars_.constData(), chars_.size()}; }
    operator Text() const { return view().toString(); } // NOLINT: a Joined is a Text

private:
    QVarLengthArray<char16_t, 80> chars_;
};

inline Joined operator+(const char* utf8, const Number& number) { return Joined(utf8).append(number); }
inline Joined operator+(Joined text, const char* utf8) { return std::move(text.append(utf8)); }
inline Joined operator+(Joined text, const Number& number) { return std::move(text.append(number)); }

} // namespace rt
