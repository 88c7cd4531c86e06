-- wrk script: each request records a cash sale of one unit of the product PRODUCT_ID and counts
-- the answers that succeeded, so the run can check that no stock update was lost.
local token = os.getenv("TAMSEL_TOKEN")
local shop = os.getenv("TAMSEL_SHOP")
local product = os.getenv("TAMSEL_PRODUCT")

local threads = {}

function setup(thread)
    table.insert(threads, thread)
end

function init(args)
    ok = 0
    failed = 0
end

function request()
    local body = '{"shop_id":"' .. shop .. '","transaction_type":"sale",' ..
        '"details":[{"product_id":' .. product .. ',"quantity":1,"unit_price":500.0,' ..
        '"purchase_price":400.0}],"client_id":0,"client_name":"","client_telephone":"",' ..
        '"total_amount":"500.0","paid_amount":"500.0","discount":"0.0"}'
    return wrk.format("POST", "/api/transactions", {
        ["Authorization"] = "Bearer " .. token,
        ["Content-Type"] = "application/json",
        ["Accept"] = "application/json",
    }, body)
end

function response(status, headers, body)
    if status == 200 then ok = ok + 1 else failed = failed + 1 end
end

function done(summary, latency, requests)
    local total_ok, total_failed = 0, 0
    for _, thread in ipairs(threads) do
        total_ok = total_ok + thread:get("ok")
        total_failed = total_failed + thread:get("failed")
    end
    io.write(string.format("sales recorded: %d, refused: %d\n", total_ok, total_failed))
    local out = os.getenv("TAMSEL_SALES_COUNT_FILE")
    if out then
        local f = io.open(out, "w")
        f:write(tostring(total_ok))
        f:close()
    end
end
