#!/usr/bin/env bash
# Measures tamsel-server on loopback: the product list of a shop with 1 000 products, and
# recording sales of one product (checking afterwards that no stock update was lost).
#
#   bench/server/run_server_bench.sh [seconds per run, default 10] [connections, default 32]
#
# Builds the release preset's server (or uses TAMSEL_SERVER), seeds a temporary database through
# the API, starts the server on 127.0.0.1 only, runs wrk bounded in time and prints the figures.
set -euo pipefail
cd "$(dirname "$0")/../.."

duration=${1:-10}
connections=${2:-32}
host=127.0.0.1 # loopback only, whatever the environment says
port=${TAMSEL_BENCH_PORT:-18480}
threads=${TAMSEL_BENCH_THREADS:-48}

server=${TAMSEL_SERVER:-}
if [ -z "$server" ]; then
    ./scripts/install-deps
    cmake --preset release >/dev/null
    cmake --build --preset release --target tamsel-server
    server=build/release/server/tamsel-server
fi
command -v wrk >/dev/null || { echo "wrk est introuvable : lancez scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

data=(--db "$work/bench.sqlite" --storage "$work/storage")
"$server" init "${data[@]}" >/dev/null
shop=$("$server" create-shop "${data[@]}" --name "Boutique de mesure" | tail -n 1)
"$server" create-user "${data[@]}" --shop "$shop" --username mesure --password mesure-123 \
    --role Gestionnaire >/dev/null

"$server" serve "${data[@]}" --host "$host" --port "$port" --threads "$threads" \
    2>"$work/server.log" >/dev/null &
server_pid=$!
base="http://$host:$port"
for _ in $(seq 100); do
    curl -s -o /dev/null "$base/api/user" && break
    sleep 0.1
done

token=$(curl -s -X POST "$base/api/auth/login" -H 'Content-Type: application/json' \
    -d '{"username":"mesure","password":"mesure-123"}' | sed -E 's/.*"token":"([0-9a-f]+)".*/\1/')
auth=(-H "Authorization: Bearer $token")

category=$(curl -s "${auth[@]}" -X POST "$base/api/shops/categories" \
    --data-urlencode "shop_id=$shop" --data-urlencode "name=Mesure" |
    sed -E 's/.*"category":\{[^}]*"id":([0-9]+).*/\1/')
echo "Création de 1 000 produits…"
for i in $(seq 1000); do
    curl -s -o /dev/null "${auth[@]}" -X POST "$base/api/products" \
        -F "category_id=$category" -F "shop_id=$shop" -F "name=Produit de mesure $i" \
        -F "description=Article numéro $i du catalogue de mesure" -F "type=product" \
        -F "sale_price=$((i * 25)).0" -F "purchase_price=$((i * 20)).0" -F "stock_quantity=100000"
done
# Keys come in alphabetical order: a product's "id" is followed by its "images".
product=$(curl -s "${auth[@]}" "$base/api/products/$shop" |
    grep -o '"id":[0-9]*,"images"' | sed -n '1s/[^0-9]//gp')
size=$(curl -s "${auth[@]}" "$base/api/products/$shop" | wc -c)
[ -n "$product" ] || { echo "ÉCHEC : le catalogue de mesure est vide" >&2; exit 1; }
stock_of() {
    curl -s "${auth[@]}" "$base/api/products/$shop" | tr '{' '\n' |
        grep "\"id\":$product,\"images\"" | grep -o '"stock_quantity":-\?[0-9]*' | cut -d: -f2
}

export TAMSEL_TOKEN=$token TAMSEL_SHOP=$shop TAMSEL_PRODUCT=$product
echo
echo "== Liste des produits (1 000 produits, $size octets), $connections connexions, ${duration}s"
wrk -t2 -c"$connections" -d"${duration}s" --latency -s bench/server/list.lua "$base" |
    grep -E 'Requests/sec|Latency|99%|Non-2xx|Socket errors'

before=$(stock_of)
echo
echo "== Ventes d'un même produit, $connections connexions, ${duration}s (stock avant : $before)"
TAMSEL_SALES_COUNT_FILE="$work/sales" wrk -t2 -c"$connections" -d"${duration}s" --latency \
    -s bench/server/sale.lua "$base" | grep -E 'Requests/sec|Latency|99%|Non-2xx|Socket errors|sales'
# wrk stops with requests still in flight, which the server may have recorded after all: count
# the sales the server holds, each of one unit.
sold=$(curl -s "${auth[@]}" "$base/api/transactions/$shop/summary" |
    grep -o '"today_count":[0-9]*' | cut -d: -f2)
after=$(stock_of)
echo "ventes enregistrées par le serveur : $sold (réponses 200 reçues par wrk : $(cat "$work/sales"))"
echo "stock après : $after ; attendu : $before − $sold = $((before - sold))"
if [ "$after" -ne $((before - sold)) ]; then
    echo "ÉCHEC : des mises à jour du stock ont été perdues" >&2
    exit 1
fi
echo "Aucune mise à jour du stock perdue."
