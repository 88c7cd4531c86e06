/*
 * The "paid" test runs first, so a net of 0 with nothing paid is "paid", and overpayment is "paid"
 * too.
 */
#include "domain/payment_status.h"

namespace tamsel
{

std::string paymentStatus(Cents net, Cents paid)
{
    if (paid >= net)
        return "paid";
    if (paid <= 0)
        return "pending";
    return "partial";
}

} // namespace tamsel
