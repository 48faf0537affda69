/*
 * Holds the VORRAK_TYPE entry of TestAccount, whose members are all inline.
 */
#include "support/services/test_account.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(TestAccount);

}  // namespace vorrak
