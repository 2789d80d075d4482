#pragma once

#include "uAccessCheck.h"

#include <QHash>

// An access check with levels set by the test; installs itself while it lives. Rights without a level get
// DefaultLevel; CanModify allows full access, and at level 9 records whose author is OwnId or not set.
class TFakeAccessCheck : public TAccessCheck
{
public:
    explicit TFakeAccessCheck(int defaultLevel = AccessFullLevel)
        : DefaultLevel(defaultLevel)
    {
        Install(this);
    }
    ~TFakeAccessCheck() override = default;

    int GetRightLevel(int right) const override { return Levels.value(right, DefaultLevel); }
    bool CanModify(int author, int right) const override
    {
        const int level = GetRightLevel(right);
        return level >= AccessFullLevel || (level == AccessOwnLevel && (author == 0 || author == OwnId));
    }

    int DefaultLevel;
    int OwnId = 1;
    QHash<int, int> Levels;
};
