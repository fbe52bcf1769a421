#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

// A text the program shows, written in Chinese, the source language of its translations, and
// marked for lupdate where it is defined:
//     namespace ShellTexts {
//     inline constexpr char Context[] = "ShellTexts"; // lupdate takes the namespace's name
//     inline constexpr UiText Browse{Context, QT_TR_NOOP("浏览")};
// Used as a QString it is given in the language the program runs in (the catalogue installed at
// start), so it is made into one where it is shown, never earlier; source() is the Chinese text
// itself, for what is stored or compared, which never changes with the language.
class UiText
{
public:
    constexpr UiText() = default;
    constexpr UiText(const char *context, const char *source) : m_context(context), m_source(source) {}

    QString text() const { return *m_source ? QCoreApplication::translate(m_context, m_source) : QString(); }
    operator QString() const { return text(); }
    QString source() const { return QString::fromUtf8(m_source); }
    bool isEmpty() const { return !*m_source; }

    template <typename... Args>
    QString arg(Args &&...args) const
    {
        return text().arg(std::forward<Args>(args)...);
    }

    constexpr const char *context() const { return m_context; }
    constexpr const char *sourceText() const { return m_source; }

private:
    const char *m_context = "";
    const char *m_source = "";
};

// Joined with other texts as the QString it stands for.
template <typename T>
QString operator+(const UiText &a, T &&b)
{
    return a.text() + std::forward<T>(b);
}
template <typename T>
QString operator+(T &&a, const UiText &b)
{
    return std::forward<T>(a) + b.text();
}
inline QString operator+(const UiText &a, const UiText &b)
{
    return a.text() + b.text();
}
