-- What the interpreter keeps for an outcome line: the log of every assignment
-- and the final store, printed as one line in the same form.
local log = {}
local store = {}
local i = 0
store.i = i
log[#log + 1] = string.format('" i=%d"', i)
while i < 1000000 do
  i = i + 1
  store.i = i
  log[#log + 1] = string.format('" i=%d"', i)
end
io.write("((Right 0,[", table.concat(log, ","), "]),fromList [(\"i\",", store.i, ")])\n")
