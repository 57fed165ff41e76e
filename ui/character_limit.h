#pragma once

#include <QValidator>

namespace wbui {

// An entry's length limit counted in characters, as the core counts them. The edit's own limit
// counts UTF-16 units: a character outside the basic plane would count twice, and the last free
// unit would take half of one. Too long a text loses the characters just typed or pasted, the
// way the edit's own limit cuts an insertion; a lone half of a pair is never kept.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int characters, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int characters_;
};

} // namespace wbui
