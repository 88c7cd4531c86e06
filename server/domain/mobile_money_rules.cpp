/*
 * Maps each of four operation codes to the sign of its effect on the e-money balance; any other
 * code, the empty one included, gives nothing.
 */
#include "domain/mobile_money_rules.h"

namespace tamsel
{

std::optional<int> balanceDirection(const std::string &operationCode)
{
    if (operationCode == "deposit" || operationCode == "agent_decharge")
        return -1;
    if (operationCode == "withdrawal" || operationCode == "agent_recharge")
        return +1;
    return std::nullopt;
}

} // namespace tamsel
