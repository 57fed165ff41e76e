#include "character_limit.h"

#include <algorithm>

namespace wbui {

namespace {

// The UTF-16 units of the characters before position pos, counted back from it.
qsizetype UnitsOfCharactersBefore(const QString& text, qsizetype pos, qsizetype characters) {
    qsizetype units = 0;
    while (characters > 0 && units < pos) {
        const bool pair = pos - units >= 2 && text.at(pos - units - 1).isLowSurrogate() &&
                          text.at(pos - units - 2).isHighSurrogate();
        units += pair ? 2 : 1;
        --characters;
    }
    return units;
}

} // namespace

CharacterLimit::CharacterLimit(int characters, QObject* parent)
    : QValidator(parent), characters_(characters) {}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const {
    // Halves of pairs that found no partner: nothing a user can mean.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool paired =
            (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) ||
            (c.isLowSurrogate() && i > 0 && input.at(i - 1).isHighSurrogate());
        if (c.isSurrogate() && !paired) {
            input.remove(i, 1);
            if (i < pos) {
                --pos;
            }
            --i;
        }
    }
    const qsizetype excess = input.toUcs4().size() - characters_;
    if (excess > 0) {
        const qsizetype units = UnitsOfCharactersBefore(input, pos, excess);
        input.remove(pos - units, units);
        pos -= static_cast<int>(units);
        // A cursor at the very start (text set whole) leaves the excess at the end.
        const qsizetype still = input.toUcs4().size() - characters_;
        if (still > 0) {
            input.truncate(input.size() - UnitsOfCharactersBefore(input, input.size(), still));
            pos = std::min(pos, static_cast<int>(input.size()));
        }
    }
    return Acceptable;
}

} // namespace wbui
