/*
 * Rethrows the stored failure so the catch clauses can sort it by type. The service and JSON
 * errors are caught before std::exception, and anything else gets the connection error text.
 */
#include "providers/notifiers/failure_text.h"

#include "core/json_read.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError &error) {
        return u"Exception: "_s + error.text();
    } catch (const JsonReadError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return ServiceTexts::connectionError();
    }
}
