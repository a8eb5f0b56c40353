/*
 * Marks the two pages on submit: page 8 goes through the shared markPage, while page 6, which has
 * no DrillPage description, is compared, recorded and reported step by step here.
 */
#include "drills/patterns/pages6and8.h"

#include "app/form1.h"
#include "common/numbers.h"
#include "drills/pages.h"

namespace zorvel {

void markPage6(Form1& f) {
    f.Timer1.setInterval(0);
    f.Text8.setEnabled(false);
    // The texts are compared as they stand, so for the key "7" both "07" and an empty box count as
    // wrong.
    const bool right = f.Text8.text() == f.answerKey[0];
    ExerciseSet& set = f.sets[6];
    set.answers = {f.Text8.text()};
    set.secondAnswers.clear();
    set.marks = {right ? Mark::Right : Mark::Wrong};
    set.expected = {f.answerKey[0]};
    set.rightCount = right ? 1 : 0;
    set.seconds = f.elapsedSeconds;
    f.setMarked(6);
    f.Label21.setCaption((right ? "√ 您真棒，答对了。用时" : "× 答错了，真可惜。用时") +
                         spaced(f.elapsedSeconds) + "秒");
}

void markPage8(Form1& f) {
    markPage(f, kPage8, kPage8Marks);
}

void installPages6And8(Form1& form) {
    form.setClickHandler(form.Command14, [&form] { markPage6(form); });
    form.setClickHandler(form.Command18, [&form] { markPage8(form); });
}

}  // namespace zorvel
