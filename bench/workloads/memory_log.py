# What the interpreter keeps for an outcome line: the log of every assignment
# and the final store, printed as one line in the same form.
log = []
store = {}
i = 0
store["i"] = i
log.append(" i=%d" % i)
while i < 1000000:
    i = i + 1
    store["i"] = i
    log.append(" i=%d" % i)
entries = ",".join('("%s",%d)' % (k, store[k]) for k in sorted(store))
print("((Right 0,[" + ",".join('"%s"' % line for line in log) + "]),fromList [" + entries + "])")
