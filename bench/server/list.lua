-- wrk script: the product list of the benchmark shop, asked the way the client asks it.
local token = os.getenv("TAMSEL_TOKEN")

function request()
    local headers = {["Authorization"] = "Bearer " .. token, ["Accept"] = "application/json"}
    return wrk.format("GET", "/api/products/" .. os.getenv("TAMSEL_SHOP"), headers)
end
